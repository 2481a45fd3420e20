#pragma once
// Inside the office layer only: the UNO side of Office.h (never included by its users).
#include "office/Office.h"

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <rtl/ustring.hxx>

namespace office::uno {

namespace css = com::sun::star;
using css::uno::Reference;

inline rtl::OUString toU(const QString& s) {
    return rtl::OUString(reinterpret_cast<const sal_Unicode*>(s.utf16()), s.size());
}
inline QString toQ(const rtl::OUString& s) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(s.getStr()), s.getLength());
}

// The desktop of our office, started when none runs.
Reference<css::frame::XDesktop2> desktop();
// Which office process a reference belongs to: it changes whenever the office ends.
unsigned generation();
// Throws AppError 462 unless the office of `gen` still runs.
void checkGeneration(unsigned gen, const QString& source);

// Arms the call deadline for as long as it lives (the outermost one counts): when it
// expires, the office process is killed, so the blocked call returns with an exception.
class Deadline {
public:
    Deadline();
    ~Deadline();
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
    bool expired() const;

private:
    bool outer_;
};

// Turns what an office call threw into our error; ends the office when it has gone.
[[noreturn]] void fail(const css::uno::Exception& e, const Deadline& deadline, const QString& source, bool disposed);

// Runs one office call under the call deadline; errors become AppError with `source`.
template <class F>
auto call(const QString& source, F&& fn) -> decltype(fn()) {
    Deadline deadline;
    try {
        return fn();
    } catch (const css::lang::DisposedException& e) {
        fail(e, deadline, source, true);
    } catch (const css::uno::Exception& e) {
        fail(e, deadline, source, false);
    }
}

}  // namespace office::uno
