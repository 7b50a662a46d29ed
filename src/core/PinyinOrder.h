#pragma once
// The order of texts a Chinese reader expects: Chinese characters by their
// pinyin (阿 < 不 < 才 < 中), not by their code points. The system's collator
// for the Chinese locale gives it where it really orders by pinyin; otherwise
// the GBK order stands in, whose level-one characters are in pinyin order.
// Texts the order finds equal are told apart by their code points, so the
// order is total and repeatable.
#include <QString>

#include <vector>

// Below zero, zero (equal texts only) or above zero.
int ComparePinyin(const QString& a, const QString& b);

// The rank of every text in that order (0 for the first; equal texts share a
// rank), for sorting many rows without comparing texts over and over.
std::vector<int> PinyinRanks(const std::vector<const QString*>& texts);

// Whether the system collator is used (false: the GBK order).
bool PinyinCollatorInUse();
