// Any bytes read as CSV either give records or a reason naming a line, and
// records written back out read in again exactly as they were.
#include "core/Csv.h"

#include <QByteArray>
#include <QString>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const QList<QStringList> records = Csv::parse(bytes, &error);
    if (!error.isEmpty()) {
        if (!records.isEmpty() || !error.startsWith(QLatin1String("Line ")))
            std::abort();
        return 0;
    }
    // A record ends at a line break or the end, so there are no more records
    // than breaks and one more.
    if (records.size() > bytes.count('\n') + bytes.count('\r') + 1)
        std::abort();
    for (const QStringList& r : records)
        if (r.isEmpty())
            std::abort();
    if (records.isEmpty())
        return 0;
    const QByteArray written = Csv::document(records.front(), records.mid(1));
    QString again;
    if (Csv::parse(written, &again) != records || !again.isEmpty())
        std::abort();
    // Each field alone comes back too (guarded and quoted as needed).
    for (const QStringList& r : records)
        for (const QString& f : r)
            if (Csv::unguarded(Csv::guarded(f)) != f)
                std::abort();
    return 0;
}
