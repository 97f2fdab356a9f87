#pragma once

#include <QString>

// The program's own modules (greenbook-charts.so, greenbook-print.so): parts
// that bring a large Qt library with them, loaded the first time they are
// used rather than at every start. Each exports one function by name.
namespace Modules {

// The function `entryName` of module `fileName`, from the program's own
// folder (a build tree) or where the package installs it (../lib/<arch>/
// greenbook from the program's folder). Null when it can't be loaded,
// `problem` then saying why. A loaded module stays for the rest of the run.
void* entry(const char* fileName, const char* entryName, QString* problem);

// The object module `fileName` makes through its entry `entryName` (a
// function taking nothing and returning T*), asked for once; null when it
// can't be had, `problem` then saying why. One module makes each T.
template <class T> T* object(const char* fileName, const char* entryName, QString* problem) {
    struct Loaded {
        T* object = nullptr;
        QString problem;
    };
    static const Loaded loaded = [&] {
        Loaded out;
        const auto make = reinterpret_cast<T* (*)()>(entry(fileName, entryName, &out.problem));
        out.object = make ? make() : nullptr;
        return out;
    }();
    if (problem)
        *problem = loaded.problem;
    return loaded.object;
}

} // namespace Modules
