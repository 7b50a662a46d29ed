#pragma once
// What a soak client (tarn_billflow_client) prints, one line per attempt,
// flushed at once, so the test knows every change a user was told about:
//
//   OK <op> <type> <key> <version> <token> <code> <total> <red>
//   NO <op> <type> <key> <refusal> <token> <message...>
//   ERR <what went wrong>
//   END <attempts> <acknowledged> <refused>
//
// <op> is one of the Op names below; <type> the bill type (10 income, 20
// collection); <version> the RowVersion the outcome reports; <token> the
// Remark a save wrote ("-" for other changes); <code> and <total> what a save
// stored (raw ten-thousandths); <red> the red bill a reversal made ("0" else).
// A refused change's message runs to the end of the line.
#include "BillLifecycle.h"

namespace soak {

inline const char* RefusalName(billflow::Refusal r)
{
    using billflow::Refusal;
    switch (r) {
    case Refusal::None: return "None";
    case Refusal::NoRight: return "NoRight";
    case Refusal::Gone: return "Gone";
    case Refusal::Changed: return "Changed";
    case Refusal::Audited: return "Audited";
    case Refusal::NotAudited: return "NotAudited";
    case Refusal::Voided: return "Voided";
    case Refusal::NotVoided: return "NotVoided";
    case Refusal::Reversed: return "Reversed";
    case Refusal::Red: return "Red";
    case Refusal::Template: return "Template";
    case Refusal::FollowUp: return "FollowUp";
    case Refusal::DrawnOn: return "DrawnOn";
    case Refusal::OverSettled: return "OverSettled";
    case Refusal::OverPrepaid: return "OverPrepaid";
    case Refusal::CodeTaken: return "CodeTaken";
    case Refusal::TotalsDiffer: return "TotalsDiffer";
    case Refusal::SameMaker: return "SameMaker";
    case Refusal::Overflow: return "Overflow";
    case Refusal::Unknown: return "Unknown";
    case Refusal::Database: return "Database";
    }
    return "?";
}

// The operations. "new" and "edit" are saves (they carry a token); "over" is
// a save of a collection that settles more than any income line can ever
// have open, so it must be refused; "typed" a new bill whose typed code
// another bill holds; "taken" a new bill whose proposed code another bill
// holds, so it must move on.
namespace Op {
inline constexpr const char* New = "new";
inline constexpr const char* Edit = "edit";
inline constexpr const char* Over = "over";
inline constexpr const char* Typed = "typed";
inline constexpr const char* Taken = "taken";
inline constexpr const char* Audit = "audit";
inline constexpr const char* AntiAudit = "unaudit";
inline constexpr const char* Void = "void";
inline constexpr const char* Unvoid = "unvoid";
inline constexpr const char* Reverse = "reverse";
inline constexpr const char* Delete = "delete";
} // namespace Op

// How the refusal of a bill another user changed ends (after the
// operation's prefix, such as "保存数据失败：").
inline const QString kChangedText = QStringLiteral("当前单据已被其他用户修改，请关闭后重新打开再修改。");

// No income line is ever written with more than this (raw), so a settlement
// above it can never be open.
inline constexpr qint64 kMaxLineAmt = 5000LL * 10000;

} // namespace soak
