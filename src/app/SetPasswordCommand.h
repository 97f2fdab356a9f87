#pragma once

class LoginAccount;
class QTextStream;

// `greenbook --set-password`: reads the new password twice from `in` and
// stores its hash. Prompts and refusals go to `err`; no password is ever
// written out. Returns the process exit code.
int setPasswordCommand(QTextStream& in, QTextStream& err, LoginAccount& account,
                       bool terminal = false);
