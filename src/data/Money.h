#pragma once
// Exact money: a signed 64-bit count of ten-thousandths (four decimal places),
// the way every amount column stores it. No double ever holds a stored amount;
// ratios (discounts, growth rates) are applied with explicit rounding.
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <optional>

class Money {
public:
    static constexpr int64_t kScale = 10000; // units per 1.00

    constexpr Money() = default;
    static constexpr Money fromRaw(int64_t tenThousandths) { return Money(tenThousandths); }
    static constexpr Money fromYuan(int64_t whole) { return Money(whole * kScale); }
    // Parses "1,234.5678", "-12.3", "(12.30)", "¥12", " 12 "; more than four
    // decimals are rounded half away from zero. Empty text gives 0.
    static std::optional<Money> parse(const QString& text);
    // A database value: integers are raw ten-thousandths; NULL is zero.
    static Money fromVariant(const QVariant& v);
    // Only for ratios and display computations; rounds half away from zero.
    static Money fromDouble(double value);

    constexpr int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / kScale; }
    QVariant toVariant() const { return QVariant::fromValue<qlonglong>(m_raw); }
    bool isZero() const { return m_raw == 0; }

    // Rounded to `decimals` (0..4) places, half away from zero.
    Money rounded(int decimals = 2) const;
    // Rounded to `decimals` (0..4) places, a half going to the even neighbour
    // (amounts typed or computed in bills).
    Money roundedHalfEven(int decimals = 2) const;
    // Multiplies by a ratio (a discount, a share) and rounds to `decimals`.
    Money scaled(double ratio, int decimals = 4) const;
    Money abs() const { return Money(m_raw < 0 ? -m_raw : m_raw); }

    // "#,##0.00" style: thousands separators, exactly `decimals` places.
    QString format(int decimals = 2, bool thousands = true) const;
    // Edit text "0.##": no separators, trailing zeros dropped, at least the integer part.
    QString editText() const;
    // Formats with a numeric picture such as "#,##0.00", "0.##", "#,##0.00;;#"
    // (a ";;#" tail hides zero values); see NumberPicture.h. Empty: "#,##0.00".
    QString formatPicture(const QString& picture) const;

    constexpr Money operator-() const { return Money(-m_raw); }
    constexpr Money operator+(Money o) const { return Money(m_raw + o.m_raw); }
    constexpr Money operator-(Money o) const { return Money(m_raw - o.m_raw); }
    Money& operator+=(Money o)
    {
        m_raw += o.m_raw;
        return *this;
    }
    Money& operator-=(Money o)
    {
        m_raw -= o.m_raw;
        return *this;
    }
    constexpr Money operator*(int64_t n) const { return Money(m_raw * n); }
    // Sums and differences that cannot wrap: nullopt when the result leaves
    // the 64-bit range (about ±922,337,203,685,477.58), so a caller refuses the
    // entry instead of storing a wrapped value.
    static std::optional<Money> checkedAdd(Money a, Money b)
    {
        int64_t r = 0;
        if (__builtin_add_overflow(a.m_raw, b.m_raw, &r))
            return std::nullopt;
        return Money(r);
    }
    static std::optional<Money> checkedSub(Money a, Money b)
    {
        int64_t r = 0;
        if (__builtin_sub_overflow(a.m_raw, b.m_raw, &r))
            return std::nullopt;
        return Money(r);
    }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(int64_t raw)
        : m_raw(raw)
    {
    }
    int64_t m_raw = 0;
};

Q_DECLARE_METATYPE(Money)

// The amount in capital Chinese numerals as written on cheques and vouchers
// (大写), rounded to the fen: "壹仟贰佰叁拾肆元伍角陆分", "壹拾万零壹拾元整",
// "壹拾元伍角", "伍分", "零元整"; a negative amount starts with "负".
QString ChineseUpperAmount(Money amount);
