#pragma once

#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace qel::report {

enum class Orientation : quint8 { Portrait, Landscape };

// A named paper stock; sizes in inches as the stock is fed (portrait).
struct PaperSize {
    std::string_view name;
    double width;
    double height;
};

// Sheets, envelopes and the label-printer stocks the printouts choose by name.
inline constexpr std::array<PaperSize, 14> kPaperSizes{{
    {"Letter", 8.5, 11.0},
    {"Legal", 8.5, 14.0},
    {"Half Letter", 5.5, 8.5},
    {"A4", 8.2677, 11.6929},
    {"A5", 5.8268, 8.2677},
    {"Envelope #10", 4.125, 9.5},
    {"Envelope #9", 3.875, 8.875},
    {"Envelope #6 3/4", 3.625, 6.5},
    {"Postcard", 4.0, 6.0},
    {"30323 Shipping", 2.125, 4.0},
    {"30857 Badge Label", 2.25, 4.0},
    {"30256 Shipping", 2.3125, 4.0},
    {"30330 Return Address", 0.75, 2.0},
    {"30252 Address", 1.125, 3.5},
}};

// The stock of that name (case-insensitive), if it is one of ours.
std::optional<PaperSize> findPaperSize(const QString& name);

// The page a report draws on: paper, orientation and the resulting oriented size.
struct PageSetup {
    QString paperName = QStringLiteral("Letter");
    double paperWidth = 8.5;   // as fed, portrait
    double paperHeight = 11.0;
    Orientation orientation = Orientation::Portrait;

    double width() const { return orientation == Orientation::Portrait ? paperWidth : paperHeight; }
    double height() const { return orientation == Orientation::Portrait ? paperHeight : paperWidth; }

    static PageSetup fromPaper(const PaperSize& paper, Orientation orientation = Orientation::Portrait);
    static PageSetup custom(double width, double height, Orientation orientation = Orientation::Portrait);
};

} // namespace qel::report
