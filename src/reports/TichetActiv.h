#pragma once
// The voucher value the reports window hands to the exporters.
#include "db/Db.h"
#include "platform/Currency.h"

namespace reports {

// The voucher value of the active school year; 50 when no year is active or the active year
// has no value.
Currency ValoareTichetActiva(db::Database& d);

}  // namespace reports
