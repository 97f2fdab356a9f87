#pragma once

#include "ui/ChildWindow.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

#include <QMdiArea>

// One object per window for the run, created on first use. With an MDI area
// the windows live in it, shown maximized.
class WindowRegistry : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<ChildWindow*()>;
    // Builds the window as a child of `parent`, the frame it will live in.
    using FactoryIn = std::function<ChildWindow*(QWidget* parent)>;

    explicit WindowRegistry(QObject* parent = nullptr) : QObject(parent) {}

    void setMdiArea(QMdiArea* area) { m_area = area; }
    void registerWindow(const QString& name, Factory factory);
    void registerWindow(const QString& name, FactoryIn factory);

    // The window object, created (not loaded) on first use.
    ChildWindow* window(const QString& name);
    // The window if it exists now, else nullptr.
    ChildWindow* existing(const QString& name) const;

    // Loads the window if it never was, and leaves it hidden.
    void hideWindow(const QString& name);
    // Loads the window if needed, shows it and brings it to the front.
    void showWindow(const QString& name);

private:
    QWidget* frameOf(ChildWindow* w) const;

    QPointer<QMdiArea> m_area;
    QHash<QString, FactoryIn> m_factories;
    QHash<QString, QPointer<ChildWindow>> m_windows;
};
