/*
 * Finds the print module by its exported entry name through Modules::object. available also tells
 * the clerk why printing is unavailable, and systemPrinter looks the module up only when called.
 */
#include "ui/PrintSystem.h"

#include "ui/Dialogs.h"
#include "ui/Modules.h"

PrintSystem* PrintSystem::get(QString* problem) {
    return Modules::object<PrintSystem>("greenbook-print.so", PrintSystemEntryName, problem);
}

PrintSystem* PrintSystem::available(Dialogs& dialogs, QWidget* owner) {
    QString problem;
    PrintSystem* system = get(&problem);
    if (!system)
        dialogs.error(owner, QStringLiteral("Printing is not available: %1").arg(problem));
    return system;
}

PrinterSource PrintSystem::systemPrinter() {
    // The module is looked up each time the source is called, not when the source is made.
    return [] {
        PrintSystem* system = get();
        return system ? system->defaultPrinter() : QString();
    };
}
