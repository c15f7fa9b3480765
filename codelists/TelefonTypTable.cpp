/*
 * Supplies the phone kinds' query text, which CTelefonTypTable's GetDefaultCommand passes on.
 */
#include "codelists/TelefonTypTable.h"

QString CTelefonTypRecord::GetDefaultCommand()
{
    return QStringLiteral(" \tSELECT \t\tID, \t\tNazov  \t\tFROM Telefon_typ ORDER BY Nazov");
}
