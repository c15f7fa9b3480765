#pragma once
// The customer block a new invoice proposes: the client of its case file.
#include <QString>

class CTessaroDoc;

// The customer block of a new invoice: the lines of the address, IČO, DIČ, IČ DPH.
struct CustomerBlock
{
    QString strBlock;
    QString strIco;
    QString strDic;
    QString strIcdph;
};

// The client of case file `spisId` as a customer block: a company, a
// person, or empty. Raises CAppError.
CustomerBlock ReadCustomerBlock(CTessaroDoc& doc, long spisId);
