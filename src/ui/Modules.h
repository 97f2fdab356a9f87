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

} // namespace Modules
