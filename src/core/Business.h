#pragma once

#include <QString>
#include <QStringList>

// The nursery's own particulars, shown in the about window and printed on
// every invoice. Kept in one place so the two never disagree.
namespace Business {

QString title();        // "Amberleaf Nursery": the title of the program's boxes
QString name();         // "AMBERLEAF NURSERY"
QStringList founders(); // two lines
QStringList address();  // plot and name, street, city and postal code
QString landline();     // "(0821)-2456789"
QString mobile();       // "(+91)-9845012345"
QString email();
QString website();

// Lines joined by CR LF, none after the last.
QString joinLines(const QStringList& lines);

QString aboutFounders(); // Label3
QString aboutAddress();  // Label5
QString aboutContact();  // Label7
QString invoiceAddressBlock();

} // namespace Business
