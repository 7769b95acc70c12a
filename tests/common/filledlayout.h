#pragma once
// A print layout of invoices and waybills with every item placed on the grid of the alignment
// template (column, row): the customer at the top left, the document's dates and numbers at the
// top right, the lines from row 18, the totals and VAT down the right, the fixed texts at the
// foot. The filled company of the window pictures stores it; the document printouts of the
// table of printouts are checked on it, on its variants below and on a roomier one.
// Header-only, data only.
#include "common/widerows.h"

#include <QString>

#include <utility>
#include <vector>

namespace melvork::test {

// The layout's fields and their values: the positions as numbers, the line row `HSat`, the
// fixed texts (Ack1 to Ack10 but the document's own 6) at their full width. A text page is 72
// lines long (a 12-inch form), so that the foot's texts fit on it.
inline std::vector<std::pair<QString, Value>> filledLayoutValues(bool textPage)
{
    const struct
    {
        const char *sat, *sut;
        int row, column;
    } places[] = {
        {"MKodSat", "MKodSut", 7, 5},     {"MAdiSat", "MAdiSut", 8, 5},     {"MUnvSat", "MUnvSut", 9, 5},
        {"MAdr1Sat", "MAdr1Sut", 10, 5},  {"MAdr2Sat", "MAdr2Sut", 11, 5},  {"MPKodSat", "MPKodSut", 12, 5},
        {"MIlceSat", "MIlceSut", 12, 12}, {"MIlSat", "MIlSut", 12, 35},     {"VNoSat", "VNoSut", 9, 62},
        {"VDaSat", "VDaSut", 10, 62},     {"TarSat", "TarSut", 7, 85},      {"SevkSat", "SevkSut", 8, 85},
        {"IrsSat", "IrsSut", 11, 85},     {"VadeSat", "VadeSut", 9, 85},    {"SaatSat", "SaatSut", 10, 85},
        {"IrsTSat", "IrsTSut", 12, 85},   {"ATop1Sat", "ATop1Sut", 50, 88}, {"ASIskSat", "ASIskSut", 51, 88},
        {"ATop2Sat", "ATop2Sut", 52, 88}, {"AAIskSat", "AAIskSut", 53, 88}, {"ATop3Sat", "ATop3Sut", 54, 88},
        {"AKdv1Sat", "AKdv1Sut", 55, 88}, {"AKdv2Sat", "AKdv2Sut", 56, 88}, {"AKdv3Sat", "AKdv3Sut", 57, 88},
        {"IlkKdvSat", "IlkKdvSut", 58, 88}, {"TevKdvSat", "TevKdvSut", 59, 88}, {"AKdvTSat", "AKdvTSut", 60, 88},
        {"AGTopSat", "AGTopSut", 62, 88}, {"AKOr1Sat", "AKOr1Sut", 55, 80}, {"AKOr2Sat", "AKOr2Sut", 56, 80},
        {"AKOr3Sat", "AKOr3Sut", 57, 80}, {"AIOr1Sat", "AIOr1Sut", 53, 70}, {"AIOr2Sat", "AIOr2Sut", 53, 74},
        {"AIOr3Sat", "AIOr3Sut", 53, 78}, {"BakSat", "BakSut", 5, 85},     {"YaziSat", "YaziSut", 64, 5},
        {"Ack1Sat", "Ack1Sut", 66, 5},    {"Ack2Sat", "Ack2Sut", 67, 5},    {"Ack3Sat", "Ack3Sut", 68, 5},
        {"Ack4Sat", "Ack4Sut", 66, 40},   {"Ack5Sat", "Ack5Sut", 67, 40},   {"Ack6Sat", "Ack6Sut", 48, 5},
        {"Ack7Sat", "Ack7Sut", 68, 40},   {"Ack8Sat", "Ack8Sut", 69, 40},   {"Ack9Sat", "Ack9Sut", 70, 5},
        {"Ack10Sat", "Ack10Sut", 71, 5},
    };
    const struct
    {
        const char *field;
        int column;
    } lineColumns[] = {{"HKodSut", 3},  {"HAdiSut", 19},  {"HMikSut", 55}, {"HMikSut1", 60}, {"HMikSut2", 64},
                       {"HFiySut", 66}, {"HIskYSut", 76}, {"HIskTSut", 80}, {"HTutSut", 90}};
    std::vector<std::pair<QString, Value>> v;
    for (const auto &p : places) {
        v.push_back({QString::fromLatin1(p.sat), p.row});
        v.push_back({QString::fromLatin1(p.sut), p.column});
    }
    v.push_back({QStringLiteral("HSat"), 18});
    if (textPage)
        v.push_back({QStringLiteral("FBuy"), 72});
    for (const auto &c : lineColumns)
        v.push_back({QString::fromLatin1(c.field), c.column});
    for (int k = 1; k <= 10; ++k)
        if (k != 6)
            v.push_back({QStringLiteral("Ack%1").arg(k), fullText(kWideWords, k >= 9 ? 60 : 20, k)});
    return v;
}

// The filled layout with every total's row 0: the totals run on under the lines, each behind
// its label.
inline std::vector<std::pair<QString, Value>> runningTotalsLayoutValues(bool textPage)
{
    auto v = filledLayoutValues(textPage);
    for (const char *total : {"ATop1", "ASIsk", "ATop2", "AAIsk", "ATop3", "AKdv1", "AKdv2", "AKdv3", "IlkKdv",
                              "TevKdv", "AKdvT", "AGTop"})
        v.push_back({QString::fromLatin1(total) + QStringLiteral("Sat"), 0});
    return v;
}

// A text layout whose columns overlap on the widest rows: each VAT rate inside its VAT amount's
// column, the line discount inside the line amount's, the 35 characters of the name reaching
// past the quantity's start; the balances on the page's last lines. Every value must still
// print whole and apart.
inline std::vector<std::pair<QString, Value>> overlappingTextLayoutValues()
{
    auto v = filledLayoutValues(true);
    const std::pair<const char *, int> moved[] = {
        {"AKOr1Sut", 85}, {"AKOr2Sut", 85}, {"AKOr3Sut", 85}, // the VAT amounts end on column 87
        {"HIskYSut", 77},                                     // the line amounts end on 89
        {"HAdiUz", 35},   {"Ack7Sat", 65},  {"Ack8Sat", 65},  {"Ack8Sut", 80},
    };
    for (const auto &[field, value] : moved)
        v.push_back({QString::fromLatin1(field), value});
    return v;
}

// A page-printer layout with room for every item at its widest (9-point text, 1.08 columns a
// character): the customer block down the left, the dates and numbers down the right, the lines
// from row 18, the totals at the right of the foot. `running` leaves the totals' rows 0, so that
// they run on under the lines behind their labels.
inline std::vector<std::pair<QString, Value>> roomyLayoutValues(bool running)
{
    const std::pair<const char *, Value> places[] = {
        {"FName", QStringLiteral("Courier New Tur")}, {"FBuy", 9},
        {"MKodSut", 5},   {"MKodSat", 7},   {"MAdiSut", 5},   {"MAdiSat", 8},   {"MUnvSut", 5},  {"MUnvSat", 9},
        {"MAdr1Sut", 5},  {"MAdr1Sat", 10}, {"MAdr2Sut", 5},  {"MAdr2Sat", 11}, {"MPKodSut", 5}, {"MPKodSat", 12},
        {"MIlceSut", 12}, {"MIlceSat", 12}, {"MIlSut", 35},   {"MIlSat", 12},   {"VNoSut", 62},  {"VNoSat", 9},
        {"VDaSut", 62},   {"VDaSat", 10},   {"TarSut", 88},   {"TarSat", 7},    {"SevkSut", 88}, {"SevkSat", 8},
        {"SaatSut", 88},  {"SaatSat", 10},  {"IrsSut", 2},    {"IrsSat", 14},   {"IrsTSut", 2},  {"IrsTSat", 15},
        {"VadeSut", 88},  {"VadeSat", 9},
        {"HSat", 18},     {"HKodSut", 3},   {"HAdiSut", 21},  {"HAdiUz", 25},   {"HMikSut", 58}, {"HMikSut1", 0},
        {"HMikSut2", 0},  {"HFiySut", 84},  {"HIskYSut", 86}, {"HIskTSut", 0},  {"HTutSut", 107},
        {"AKOr1Sut", 80}, {"AKOr1Sat", 55}, {"AKOr2Sut", 80}, {"AKOr2Sat", 56}, {"AKOr3Sut", 80}, {"AKOr3Sat", 57},
        {"AIOr1Sut", 70}, {"AIOr1Sat", 53}, {"AIOr2Sut", 74}, {"AIOr2Sat", 53}, {"AIOr3Sut", 78}, {"AIOr3Sat", 53},
        {"BakSut", 5},    {"BakSat", 5},    {"YaziSut", 5},   {"YaziSat", 64},
        {"Ack1Sut", 5},   {"Ack1Sat", 66},  {"Ack2Sut", 5},   {"Ack2Sat", 67},  {"Ack3Sut", 5},  {"Ack3Sat", 68},
        {"Ack4Sut", 40},  {"Ack4Sat", 66},  {"Ack5Sut", 40},  {"Ack5Sat", 67},  {"Ack6Sut", 2},  {"Ack6Sat", 48},
        {"Ack7Sut", 40},  {"Ack7Sat", 68},  {"Ack8Sut", 40},  {"Ack8Sat", 69},  {"Ack9Sut", 5},  {"Ack9Sat", 70},
        {"Ack10Sut", 5},  {"Ack10Sat", 71},
    };
    std::vector<std::pair<QString, Value>> v;
    for (const auto &[field, value] : places)
        v.push_back({QString::fromLatin1(field), value});
    const char *totals[] = {"ATop1", "ASIsk", "ATop2", "AAIsk", "ATop3", "AKdv1", "AKdv2",
                            "AKdv3", "IlkKdv", "TevKdv", "AKdvT", "AGTop"};
    int row = 50;
    for (const char *t : totals) {
        v.push_back({QString::fromLatin1(t) + QStringLiteral("Sut"), 107});
        v.push_back({QString::fromLatin1(t) + QStringLiteral("Sat"), running ? 0 : row++});
    }
    for (int k = 1; k <= 10; ++k)
        if (k != 6)
            v.push_back({QStringLiteral("Ack%1").arg(k), fullText(kWideWords, k >= 9 ? 60 : 20, k)});
    return v;
}

} // namespace melvork::test
