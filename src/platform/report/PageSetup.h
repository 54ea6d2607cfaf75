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
inline constexpr std::array<PaperSize, 16> kPaperSizes{{
    {"Letter", 8.5, 11.0},
    {"Legal", 8.5, 14.0},
    {"Half Letter", 5.5, 8.5},
    {"A4", 8.2677, 11.6929},
    {"A5", 5.8268, 8.2677},
    {"Envelope #10", 4.125, 9.5},
    {"Envelope #9", 3.875, 8.875},
    {"Envelope #6 3/4", 3.625, 6.5},
    {"Postcard", 4.0, 6.0},
    {"Stamped Postcard", 3.5, 5.5},
    {"Index Card", 4.0, 6.0},
    {"30323 Shipping", 2.125, 4.0},
    {"30857 Badge Label", 2.25, 4.0},
    {"30256 Shipping", 2.3125, 4.0},
    {"30330 Return Address", 0.75, 2.0},
    {"30252 Address", 1.125, 3.5},
}};

// The stock of that name (case-insensitive), if it is one of ours.
std::optional<PaperSize> findPaperSize(const QString& name);

// Where a stock fed into a printer's tray lies against the tray's guides: flush with the left
// one, centred, or flush with the right one.
enum class Feed : quint8 { Left, Center, Right };

// A stock fed on a sheet's page (an envelope, a card): its paper and where its top-left corner
// lies on the page as oriented. A PDF file takes the stock's own page, in the page's orientation,
// so that it prints on that stock; the printer and the preview show the page it is fed on.
struct FedStock {
    QString paperName;
    double paperWidth = 0;  // as fed, portrait
    double paperHeight = 0;
    double left = 0;
    double top = 0;
    friend bool operator==(const FedStock&, const FedStock&) = default;
};

// The page a report draws on: paper, orientation and the resulting oriented size.
struct PageSetup {
    QString paperName = QStringLiteral("Letter");
    double paperWidth = 8.5;   // as fed, portrait
    double paperHeight = 11.0;
    Orientation orientation = Orientation::Portrait;
    std::optional<FedStock> fedStock{};

    double width() const { return orientation == Orientation::Portrait ? paperWidth : paperHeight; }
    double height() const { return orientation == Orientation::Portrait ? paperHeight : paperWidth; }

    // The stock's own page, or this page when no stock is fed on it.
    PageSetup stockPage() const;
    // This page with `stock` fed on it at `feed`: across the tray, which is the paper's width (down
    // the page when it is landscape); the stock's leading edge at the page's top (left).
    PageSetup withFedStock(const PaperSize& stock, Feed feed) const;

    static PageSetup fromPaper(const PaperSize& paper, Orientation orientation = Orientation::Portrait);
    static PageSetup custom(double width, double height, Orientation orientation = Orientation::Portrait);
    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

} // namespace qel::report
