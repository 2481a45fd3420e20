#pragma once
// No error ends the program. A handler that touches the database runs inside `guarded`,
// which shows whatever it throws as "number description source" and returns false; the
// handler is written so that a failure leaves its window as it was (read first, then show).
// As a last net, `Application` catches an exception that would reach the event loop.
#include "platform/AppEnv.h"

#include <QApplication>
#include <exception>
#include <functional>

namespace ui {

// Shows the exception as "number description source" (OK button only). A program ending
// (appenv::ProgramEnded, tests only) is not an error: it is thrown on.
void showException(const std::exception_ptr& error);

// The "number description source" that showException shows; failures that carry no number of
// their own get the older runtime's. A program ending is thrown on.
QString exceptionText(const std::exception_ptr& error);

// Runs `fn`; true when it ended normally, false after its error was shown.
bool guarded(const std::function<void()>& fn);

// The program's application object, made after the process set-up (appenv::Application).
class Application : public appenv::Application<QApplication> {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ui
