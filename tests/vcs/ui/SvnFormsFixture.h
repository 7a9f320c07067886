#pragma once

#include "tests/support/FakeSvnWorkingCopy.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs AAction on the modal dialog of type T once its event loop has started.
template <class T> void WhenModalShows(std::function<void(T*)> AAction)
{
    QTimer::singleShot(0, [AAction] {
        if (T* dialog = dynamic_cast<T*>(QApplication::activeModalWidget()))
            AAction(dialog);
    });
}
