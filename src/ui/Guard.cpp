#include "ui/Guard.h"

#include "platform/AppEnv.h"
#include "platform/Error.h"
#include "ui/DatePicker.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

#include <QFont>
#include <new>

namespace ui {

namespace {
// Numbers and texts of the older runtime for failures that carry none of their own.
constexpr int kOutOfMemory = 7;
constexpr int kInternalError = 51;
}  // namespace

void showException(const std::exception_ptr& error) { MsgBox(exceptionText(error), OKOnly); }

QString exceptionText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const appenv::ProgramEnded&) {
        throw;
    } catch (const AppError& e) {
        return e.text();
    } catch (const std::bad_alloc&) {
        return AppError(kOutOfMemory, QStringLiteral("Out of memory"), programTitle()).text();
    } catch (const std::exception& e) {
        return AppError(kInternalError, QStringLiteral("Internal error"), errorText(e)).text();
    } catch (...) {
        return AppError(kInternalError, QStringLiteral("Internal error"), programTitle()).text();
    }
}

bool guarded(const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        showException(std::current_exception());
        return false;
    }
}

Application::Application(int& argc, char** argv) : appenv::Application<QApplication>(argc, argv) {
    // The windows' sizes were drawn for "MS Sans Serif" 8.25; Liberation Sans is its
    // metric twin here, so the given widths fit their texts.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(8.25);
    setFont(f);
    // Rules of every box in every window: a date typed is read before a shortcut acts on it,
    // and the wheel changes only the box that has the focus.
    installEventFilter(new ShortcutsReadTyping(this));
    installEventFilter(new WheelNeedsFocus(this));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        try {
            showException(std::current_exception());
        } catch (const appenv::ProgramEnded& e) {
            appenv::endProgram(e.code);
        }
        return false;
    }
}

}  // namespace ui
