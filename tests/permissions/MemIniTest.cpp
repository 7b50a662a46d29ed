// The in-memory ini text behind the stored rights: Windows profile rules, and
// damaged text that yields fewer values, never invented ones.
#include "MemIni.h"

#include <gtest/gtest.h>

namespace {
// A UTF-8 BOM, comment lines, keys before any section, lines without '=' and lines with an empty
// key are all skipped; section and key names compare without regard to case.
TEST(MemIni, ReadsLikeTheWindowsProfileFunctions)
{
    // The two headers differ only in case, so they make one section and the second one's keys join
    // the first.
    const TMemIni ini(QByteArray("\xEF\xBB\xBF"
                                 "; comment\r\n"
                                 "Orphan=1\r\n"
                                 "[Operator3]\r\n"
                                 "  BillRInvoForm = 19 \r\n"
                                 "billrinvoform=63\r\n"
                                 "no equals sign\r\n"
                                 "=5\r\n"
                                 "[operator3]\n"
                                 "ListAreaForm=1\n"
                                 "BillRInvoForm=2\n"));
    EXPECT_EQ(ini.Sections(), QStringList {"Operator3"});
    // The key appears twice under different spellings: the first value, 19, is kept, with the
    // spaces around it trimmed.
    EXPECT_EQ(ini.ReadInteger("OPERATOR3", "BILLRINVOFORM", 0), 19) << "names ignore case; first key wins";
    EXPECT_EQ(ini.ReadInteger("Operator3", "ListAreaForm", 0), 1) << "a repeated section adds to the first";
    EXPECT_EQ(ini.Keys("Operator3"), (QStringList {"BillRInvoForm", "ListAreaForm"}));
    // Orphan comes before any header, so it belongs to no section.
    EXPECT_FALSE(ini.ValueExists("Operator3", "Orphan"));
}

// A header without its closing bracket, or with an empty name, starts no section; the keys under
// it are dropped until the next valid header.
TEST(MemIni, KeysUnderABrokenHeaderBelongToNoSection)
{
    const TMemIni ini(QByteArray("[Operator3]\nListAreaForm=1\n[Operator3\nBillRInvoForm=63\n[]\nBillPayForm=63\n"
                                 "[Operator4]\nBillCollForm=3\n"));
    EXPECT_EQ(ini.ReadInteger("Operator3", "ListAreaForm", 0), 1);
    EXPECT_FALSE(ini.ValueExists("Operator3", "BillRInvoForm"));
    EXPECT_FALSE(ini.ValueExists("Operator3", "BillPayForm"));
    EXPECT_EQ(ini.ReadInteger("Operator4", "BillCollForm", 0), 3);
}

// Only optional surrounding spaces, an optional minus sign and decimal digits that fit in int are
// read; anything else, including 99999999999, which is beyond int, gives the default -7.
TEST(MemIni, ReadIntegerAcceptsOnlyWholeDecimalNumbers)
{
    const std::pair<const char*, int> cases[] = {
        {"19", 19},
        {" 19 ", 19},
        {"-3", -3},
        {"19abc", -7},
        {"", -7},
        {"0x10", -7},
        {"$10", -7},
        {"1.0", -7},
        {"99999999999", -7},
        {"1 9", -7},
    };
    for (const auto& [text, expected] : cases) {
        TMemIni ini;
        ini.WriteString("S", "K", QString::fromLatin1(text));
        EXPECT_EQ(ini.ReadInteger("S", "K", -7), expected) << text;
    }
    // On an empty ini, reading a key gives the default.
    EXPECT_EQ(TMemIni().ReadInteger("S", "K", -7), -7);
}

// Writing to an existing key updates it in place; a value holding line breaks and a header does
// not start a section when the text is read back.
TEST(MemIni, WrittenTextReadsBackTheSame)
{
    TMemIni ini(QByteArray("[Operator3]\r\nBillRInvoForm=19\r\n"));
    // The key is matched without case and keeps its stored spelling, as the startsWith check
    // shows.
    ini.WriteInteger("operator3", "BILLRINVOFORM", 3);
    ini.WriteInteger("Operator5", "ListAreaForm", 15);
    ini.WriteString("Operator5", "Note", "a\r\n[Operator6]\r\nX=1");

    const QByteArray text = ini.Text();
    EXPECT_TRUE(text.startsWith("[Operator3]\r\nBillRInvoForm=3\r\n")) << text.constData();
    const TMemIni back(text);
    EXPECT_EQ(back.Sections(), (QStringList {"Operator3", "Operator5"})) << "a value cannot start a section";
    EXPECT_EQ(back.ReadInteger("Operator3", "BillRInvoForm", 0), 3);
    EXPECT_EQ(back.ReadInteger("Operator5", "ListAreaForm", 0), 15);

    // EraseSection matches the section name without case.
    ini.EraseSection("OPERATOR3");
    EXPECT_FALSE(ini.SectionExists("Operator3"));
}
} // namespace
