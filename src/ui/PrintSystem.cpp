#include "ui/PrintSystem.h"

#include "ui/Modules.h"

PrintSystem* PrintSystem::get(QString* problem) {
    struct Loaded {
        PrintSystem* system = nullptr;
        QString problem;
    };
    static const Loaded loaded = [] {
        Loaded out;
        const auto entry = reinterpret_cast<PrintSystemEntry>(
            Modules::entry("greenbook-print.so", PrintSystemEntryName, &out.problem));
        out.system = entry ? entry() : nullptr;
        return out;
    }();
    if (problem)
        *problem = loaded.problem;
    return loaded.system;
}

PrinterSource PrintSystem::systemPrinter() {
    return [] {
        PrintSystem* system = get();
        return system ? system->defaultPrinter() : QString();
    };
}
