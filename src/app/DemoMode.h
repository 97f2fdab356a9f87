#pragma once

#include <QString>

class Dialogs;
class LoginWindow;

// `greenbook --demo`: the same windows and login, on the sample shop.
namespace DemoMode {

// Put after the window titles, so the demo is never taken for the shop.
QString titleTag();

// Readies the sample shop in `folder` and points the login window at it.
// When the shop cannot be made it says why and returns false.
bool start(LoginWindow& login, Dialogs& dialogs, const QString& folder);

} // namespace DemoMode
