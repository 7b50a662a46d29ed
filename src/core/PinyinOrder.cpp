/*
 * Orders texts by pinyin. A single PinyinCollator, built on first use, probes whether the Chinese
 * collator really sorts by pinyin. ComparePinyin and PinyinRanks both ask it, fall back to
 * comparing GBK bytes when it does not, and break ties with QString::compare, so only identical
 * texts compare equal.
 */
#include "PinyinOrder.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>

#include "MWStdFun.h"

namespace {

struct PinyinCollator {
    QCollator collator {QLocale(QLocale::Chinese, QLocale::China)};
    bool inUse = false;

    PinyinCollator()
    {
        // Code points put these the other way round; a collator without
        // Chinese rules (no ICU, no zh_CN locale) is found out here.
        const QString probe[]
            = {QStringLiteral("阿"), QStringLiteral("不"), QStringLiteral("才"), QStringLiteral("中")};
        // inUse stays true only if each probe text sorts before the next one, which takes three
        // comparisons.
        inUse = true;
        for (size_t i = 0; i + 1 < std::size(probe); ++i)
            inUse = inUse && collator.compare(probe[i], probe[i + 1]) < 0;
    }
};

const PinyinCollator& pinyinCollator()
{
    // A function-local static is built once, on the first call, and shared by every later call.
    static const PinyinCollator c;
    return c;
}

int sign(int c)
{
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

bool PinyinCollatorInUse()
{
    return pinyinCollator().inUse;
}

int ComparePinyin(const QString& a, const QString& b)
{
    const PinyinCollator& p = pinyinCollator();
    const int c = p.inUse ? p.collator.compare(a, b) : TextToGbk(a).compare(TextToGbk(b));
    return c != 0 ? sign(c) : sign(a.compare(b));
}

std::vector<int> PinyinRanks(const std::vector<const QString*>& texts)
{
    const size_t n = texts.size();
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    std::vector<int> ranks(n, 0);
    if (n == 0)
        return ranks;
    // Sort keys once per text; comparing keys is a byte comparison.
    const PinyinCollator& p = pinyinCollator();
    if (p.inUse) {
        std::vector<QCollatorSortKey> keys;
        keys.reserve(n);
        for (const QString* t : texts)
            keys.push_back(p.collator.sortKey(*t));
        // Every text's key is built once beforehand, and the sort compares indices into texts; no
        // entry of texts may be a null pointer.
        std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
            const int c = keys[x].compare(keys[y]);
            return c != 0 ? c < 0 : texts[x]->compare(*texts[y]) < 0;
        });
    } else {
        std::vector<QByteArray> keys;
        keys.reserve(n);
        for (const QString* t : texts)
            keys.push_back(TextToGbk(*t));
        std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
            const int c = keys[x].compare(keys[y]);
            return c != 0 ? c < 0 : texts[x]->compare(*texts[y]) < 0;
        });
    }
    // Identical texts end up next to each other, so the rank rises only when a text differs from
    // the one before it: 中, 阿, 中 get 1, 0, 1.
    int rank = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && *texts[order[i]] != *texts[order[i - 1]])
            ++rank;
        ranks[order[i]] = rank;
    }
    return ranks;
}
