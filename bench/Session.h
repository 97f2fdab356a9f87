#pragma once

#include <QString>

// One benchmark child process: it starts the real windows offscreen, logs in
// and times the clerk's actions, each beside the same database work done
// directly. It prints one JSON object on standard output:
//   {"samples": {"Customer/First": [ns, ...], "Customer/First#direct": [...]},
//    "vmhwm_kb": N, "maxrss_kb": N, "list_growth_kb": N (with --find-only)}
namespace Session {

struct Options {
    QString database;
    int runs = 40;                // repetitions of each record-window and invoice action
    int navigationRuns = 200;     // First/Last/Next/Prev/Search are cheap: more samples
    bool direct = true;           // time the direct floor beside each action
    bool actions = true;          // false: only the first login and the first menu choice
    bool reportsOnly = false;     // the owner's reports and CSV only, no record windows or invoice
    bool findOnly = false;        // the suggestions of the id prompts and the record lists only
    bool correctionsOnly = false; // voids and the stock journal only
};

int run(int argc, char* argv[], const Options& options);

} // namespace Session
