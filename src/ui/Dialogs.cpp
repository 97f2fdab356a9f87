#include "ui/Dialogs.h"

#include "core/Business.h"

QString Dialogs::titleOrDefault(const QString& title) {
    return title.isEmpty() ? Business::title() : title;
}
