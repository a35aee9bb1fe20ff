// Measures horizon detection on a folder of photographs: HorizonSurvey FOLDER [NAME...]
//
// The folder holds the photos and a table, `angles.tsv`, with one photo a line: its file name, then the angle of its
// horizon in degrees (clockwise on screen, as measured by hand), or a dash for a photo that has none. Each photo is
// turned about its centre by a series of tilts and cut to the centred rectangle that stays inside it at the steepest
// of them, so that every tilt shows the same content. Names after the folder pick some of the photos.

#include "Platform/Graphics/UIImage.h"
#include "Platform/Vision/HorizonDetection.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double degree = std::numbers::pi / 180;

/// What the detector should read on a photo with a horizon: its horizon, turned.
constexpr double horizonReadings[] = {-20, -15, -10, -6, -3, -1.5, -0.7, -0.3, 0, 0.3, 0.7, 1.5, 3, 6, 10, 15, 20};
constexpr double tiltsWithoutHorizon[] = {-20, -14, -8, -3, 0, 3, 8, 14, 20};

struct Entry {
    std::string name;
    std::optional<double> horizon;
};

/// The photo turned clockwise by `tilt` degrees, cut to the centred rectangle of its own shape that stays inside it
/// when turned by `steepest`.
QImage turned(const QImage& photo, double tilt, double steepest) {
    const double w = photo.width(), h = photo.height();
    const double cos = std::cos(steepest * degree), sin = std::abs(std::sin(steepest * degree));
    const double share = std::min(w / (w * cos + h * sin), h / (w * sin + h * cos));
    QImage cut(int(w * share), int(h * share), QImage::Format_RGB32);
    cut.fill(Qt::black);
    QPainter painter(&cut);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(cut.width() / 2.0, cut.height() / 2.0);
    painter.rotate(tilt);
    painter.drawImage(QPointF(-w / 2, -h / 2), photo);
    return cut;
}

std::optional<double> reading(const QImage& picture) {
    const auto found = fendral::detectHorizons(fendral::UIImage::fromQImage(picture));
    if (found.empty())
        return std::nullopt;
    return found[0].angle / degree;
}

struct Tally {
    int runs = 0, within = 0, wrong = 0, nothing = 0, offers = 0, offLevel = 0;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: HorizonSurvey FOLDER [NAME...]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::vector<std::string> chosen(argv + 2, argv + argc);

    std::vector<Entry> entries;
    std::ifstream table(folder + "/angles.tsv");
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        Entry entry;
        std::string angle;
        if (line.empty() || line[0] == '#' || !(fields >> entry.name >> angle))
            continue;
        if (angle != "-")
            entry.horizon = std::stod(angle);
        if (chosen.empty() || std::ranges::find(chosen, entry.name) != chosen.end())
            entries.push_back(entry);
    }

    Tally withHorizon, without;
    for (const Entry& entry : entries) {
        const QImage photo(QString::fromStdString(folder + "/" + entry.name));
        if (photo.isNull()) {
            std::fprintf(stderr, "%s cannot be read\n", entry.name.c_str());
            continue;
        }
        std::printf("%-40s", entry.name.c_str());
        if (entry.horizon) {
            const double own = *entry.horizon;
            const double steepest = std::max(std::abs(-20 - own), std::abs(20 - own));
            for (const double expected : horizonReadings) {
                const auto read = reading(turned(photo, expected - own, steepest));
                ++withHorizon.runs;
                const double error = read ? *read - expected : 0;
                if (!read || (*read == 0 && std::abs(expected) > 0.5)) {
                    ++withHorizon.nothing;
                    std::printf("     -");
                } else {
                    withHorizon.within += std::abs(error) <= 0.5;
                    withHorizon.wrong += std::abs(error) > 2;
                    std::printf(" %+5.1f", error);
                }
            }
        } else {
            for (const double tilt : tiltsWithoutHorizon) {
                const auto read = reading(turned(photo, tilt, 20));
                ++without.runs;
                if (!read || *read == 0) {
                    ++without.nothing;
                    std::printf("     -");
                } else {
                    ++without.offers;
                    without.offLevel += std::abs(*read - tilt) > 3;
                    std::printf(" %+5.1f", *read - tilt);
                }
            }
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("with a horizon: %d tilts, %d within 0.5, %d wrong lines (more than 2 off), %d with nothing offered\n",
                withHorizon.runs, withHorizon.within, withHorizon.wrong, withHorizon.nothing);
    std::printf("without: %d cuts, %d offers, %d of them more than 3 off level, %d with nothing offered\n",
                without.runs, without.offers, without.offLevel, without.nothing);
}
