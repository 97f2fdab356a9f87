/*
 * Supplies the business's fixed particulars as literal strings and builds from them the multi-line
 * texts that the about window and the invoice print. Each getter returns a fresh value on every
 * call. joinLines glues a list with CR LF. The about and invoice builders compose their lists from
 * the getters, so a changed getter shows in every text that uses it.
 */
#include "core/Business.h"

namespace Business {

QString title() {
    return QStringLiteral("Amberleaf Nursery");
}
QString name() {
    return QStringLiteral("AMBERLEAF NURSERY");
}

QStringList founders() {
    return {QStringLiteral("Meera Raghunathan"), QStringLiteral("Daniel Okafor")};
}

QStringList address() {
    return {QStringLiteral("Plot No. 47, Amberleaf Nursery,"),
            QStringLiteral("Hebbal Lake Road, Kempapura,"), QStringLiteral("Bengaluru - 560024")};
}

QString landline() {
    return QStringLiteral("(080)-23415678");
}
QString mobile() {
    return QStringLiteral("(+91)-9845012345");
}
QString email() {
    return QStringLiteral("hello@amberleafnursery.example");
}
QString website() {
    return QStringLiteral("www.amberleafnursery.example");
}

// Puts CR LF only between lines: {"a","b"} gives "a\r\nb", a single line comes back unchanged and
// an empty list gives an empty string.
QString joinLines(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n"));
}

QString aboutFounders() {
    return joinLines(founders());
}
QString aboutAddress() {
    return joinLines(address());
}

QString aboutContact() {
    return joinLines(
        {QStringLiteral("Landline - ") + landline(), QStringLiteral("Mobile No. - ") + mobile(),
         QStringLiteral("Email - ") + email(), QStringLiteral("Website - ") + website()});
}

// The address lines come first, then email, website, landline and mobile, which is not the order
// aboutContact uses.
QString invoiceAddressBlock() {
    QStringList lines = address();
    lines << QStringLiteral("Email - ") + email() << QStringLiteral("Website - ") + website()
          << QStringLiteral("Landline - ") + landline()
          << QStringLiteral("Mobile No. - ") + mobile();
    return joinLines(lines);
}

} // namespace Business
