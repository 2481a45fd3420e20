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
    // The dates typed in a window are read before a command acts on them, in every window.
    installEventFilter(new CommandsReadTyping(this));
    // Every one-line box holds one line, in every window.
    installEventFilter(new OneLineBoxes(this));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    // The wheel changes only the box that has the focus, in every window: stopped here, before
    // a box under the pointer would take the focus with it.
    if (event->type() == QEvent::Wheel && !wheelReaches(receiver)) {
        event->ignore();
        return true;
    }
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
