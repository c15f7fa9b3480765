#pragma once
#include "platform/sys/OleDate.h"

#include <QMetaType>

// Calendar date of a record (type code 133); day numbers come from the OLE date helpers.
struct DBDATE
{
    short year = 0;
    unsigned short month = 0;
    unsigned short day = 0;
};

DBDATE DbDateFromOleDate(double value);
double OleDateFromDbDate(const DBDATE& d);
Q_DECLARE_METATYPE(DBDATE)
