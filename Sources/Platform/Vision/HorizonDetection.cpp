#include "Platform/Vision/HorizonDetection.h"

#include "Platform/Graphics/UIGraphicsImageRenderer.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <numbers>
#include <stdexcept>
#include <utility>

// Points of nearly horizontal edges vote for the lines that pass through them in their own direction. The winners are
// fitted to their points, and the one that best parts two different regions is the horizon. Colour counts throughout,
// because sea and sky are often equally bright. Lengths are pixels of the reduced copy, colours run from 0 to 255.

namespace fendral {

namespace {

constexpr double degree = std::numbers::pi / 180;

constexpr double reducedPixelCount = 100'000;
constexpr double longestReducedSide = 1024;

/// Steeper horizons are not reported. They are still looked for, a little beyond, so that a steeper one is known for
/// what it is and not mistaken for a weaker edge within the range.
constexpr double steepestTilt = 25 * degree;
constexpr double steepestSought = 35 * degree;
/// A smaller tilt is within the error of measurement.
constexpr double levelTolerance = 0.15 * degree;

/// How far an edge point's own slope, and its position, may be from those of a line that it belongs to.
constexpr float slopeTolerance = 0.2f;
constexpr float distanceTolerance = 1.25f;

/// Chance lines in noise and foliage stay below these.
constexpr double leastCoverage = 0.4;
constexpr std::size_t leastPointCount = 40;
constexpr float leastContrast = 12;
/// A thin line may be a little shorter than an edge, but must be straighter: a line of chance through foliage is seldom
/// straight.
constexpr double leastThinLineCoverage = 0.35;
constexpr double leastThinLineStraightness = 0.8;
/// A line with more texture than this on both its sides runs through a pattern (a wall, a board, waves close up): on
/// photos the plain side of a horizon stays below 9, and such patterns lie above it.
constexpr float mostTextureOfThePlainerSide = 9;

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;

    Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b}; }
    Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b}; }
    Color operator*(float factor) const { return {r * factor, g * factor, b * factor}; }
    float dot(Color other) const { return r * other.r + g * other.g + b * other.b; }
    float length() const { return std::sqrt(dot(*this)); }
};

struct Picture {
    Picture(int width, int height) : width(width), height(height), pixels(std::size_t(width) * height) {}

    Color& at(int x, int y) { return pixels[y * width + x]; }
    /// The top and bottom rows go on for ever.
    const Color& at(int x, int y) const { return pixels[std::clamp(y, 0, height - 1) * width + x]; }
    /// Between the two nearest pixels of the column.
    Color at(int x, float y) const {
        const float above = std::floor(y);
        return at(x, int(above)) * (1 - (y - above)) + at(x, int(above) + 1) * (y - above);
    }

    int width;
    int height;
    std::vector<Color> pixels;
};

struct EdgePoint {
    int x;
    float y;
    float slope;
    /// The change of colour from above to below.
    Color step;
};

struct Line {
    double yAt(double x) const { return intercept + slope * x; }

    double intercept = 0;
    double slope = 0;
};

struct VotedLine {
    Line line;
    int votes = 0;
};

/// A share for each eighth of the picture's width, from left to right.
using Eighths = std::array<float, 8>;

struct Candidate {
    Line line;
    float confidence = 0;
    /// How much the colour changes from one pixel to the next on its plainer side.
    float plainerTexture = 0;
    /// The share of the columns of each eighth in which the line is seen.
    Eighths seen{};
};

/// The slopes of the lines that one pass looks for.
struct SlopeRange {
    bool contains(double slope) const { return slope >= lowest && slope <= highest; }

    double lowest = 0;
    double highest = 0;
};

CGSize reducedSizeFor(CGSize size) {
    const double scale = std::min(std::sqrt(reducedPixelCount / (size.width * size.height)),
                                  longestReducedSide / std::max(size.width, size.height));
    const auto reduce = [&](double side) { return std::max(1.0, std::round(side * std::min(scale, 1.0))); };
    return {reduce(size.width), reduce(size.height)};
}

Picture reducedCopy(const UIImage& image, CGSize size) {
    const auto copy = UIGraphicsImageRenderer(size, {.scale = 1, .opaque = true}).image([&](CGContext& context) {
        image.draw(context, {{}, size});
    });
    if (!copy)
        throw std::runtime_error("the picture could not be reduced for horizon detection");

    const Bitmap& bitmap = copy->cgImage()->bitmap();
    Picture picture(bitmap.width, bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
        const auto* row = bitmap.row<std::uint32_t>(y);
        for (int x = 0; x < bitmap.width; ++x)
            picture.at(x, y) = {float(row[x] >> 16 & 0xff), float(row[x] >> 8 & 0xff), float(row[x] & 0xff)};
    }
    return picture;
}

/// Each pixel becomes the median of itself and two others `spacing` columns away, on the line through it that has
/// `slope`. That wipes out stalks and masts narrower than `spacing` that stand across such a line, and moves no edge
/// that runs along it. An edge at another slope it would bend towards `slope` where it fills a stalk, because it takes
/// the colour from a point higher or lower on the edge.
void removeThinUprights(Picture& picture, int spacing, double slope) {
    const auto median = [](float a, float b, float c) { return std::max(std::min(a, b), std::min(std::max(a, b), c)); };
    const double rise = spacing * slope;
    const int rows = int(std::floor(rise));
    const float share = float(rise - rows);
    // Between the two nearest pixels of a column.
    const auto between = [](const Color& upper, const Color& lower, float lowerShare) {
        return upper * (1 - lowerShare) + lower * lowerShare;
    };
    const Picture original = picture;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = spacing; x < picture.width - spacing; ++x) {
            const Color a =
                between(original.at(x - spacing, y - rows - 1), original.at(x - spacing, y - rows), 1 - share);
            const Color& b = original.at(x, y);
            const Color c = between(original.at(x + spacing, y + rows), original.at(x + spacing, y + rows + 1), share);
            picture.at(x, y) = {median(a.r, b.r, c.r), median(a.g, b.g, c.g), median(a.b, b.b, c.b)};
        }
    }
}

/// Blurs a row or a column: `count` pixels that lie `stride` apart.
void smooth(Color* pixels, int count, int stride) {
    const auto at = [&](int index) { return pixels[std::min(index, count - 1) * stride]; };
    Color beforeLast = at(0);
    Color last = at(0);
    for (int index = 0; index < count; ++index) {
        const Color current = at(index);
        pixels[index * stride] = (beforeLast + at(index + 2) + (last + at(index + 1)) * 4 + current * 6) * (1.f / 16);
        beforeLast = std::exchange(last, current);
    }
}

/// Along the rows and then down the columns.
void smooth(Picture& picture) {
    for (int y = 0; y < picture.height; ++y)
        smooth(&picture.at(0, y), picture.width, 1);
    for (int x = 0; x < picture.width; ++x)
        smooth(&picture.at(x, 0), picture.height, picture.width);
}

void removeFineDetail(Picture& picture, double slope) {
    removeThinUprights(picture, 6, slope);
    removeThinUprights(picture, 3, slope);
    smooth(picture);
}

/// The middle of the hump of `strengths` that has its top at `y`, to a fraction of a pixel. A blurred edge has a broad
/// hump whose top alone would say little. None where `y` is no top, and on the plateau of an even gradient.
std::optional<float> middleOfHump(const std::vector<float>& strengths, int y) {
    constexpr int reach = 12;

    // Most places are no top, which their neighbours tell at once.
    if (y == 0 || y + 1 == std::ssize(strengths) || strengths[y - 1] >= strengths[y] || strengths[y + 1] > strengths[y])
        return std::nullopt;
    const float foot = 0.6f * strengths[y];
    float mass = strengths[y] - foot;
    float moment = 0;
    for (const int direction : {-1, 1}) {
        for (int offset = direction;; offset += direction) {
            if (std::abs(offset) > reach || y + offset < 0 || y + offset >= std::ssize(strengths))
                return std::nullopt;
            const float strength = strengths[y + offset];
            if (strength <= foot)
                break;
            // Of equal tops, the first one counts.
            if (strength > strengths[y] || (strength == strengths[y] && direction < 0))
                return std::nullopt;
            mass += strength - foot;
            moment += (strength - foot) * offset;
        }
    }
    return y + moment / mass;
}

/// Calls `visit(x, y, middle)` for each hump of `measure` down the columns that lie `reach` from the sides: `y` is its
/// top, at least `faintest` high, and `middle` its middle.
template <class Measure, class Visit>
void forEachHump(const Picture& picture, int reach, float faintest, const Measure& measure, const Visit& visit) {
    std::vector<float> strengths(picture.height);
    for (int x = reach; x < picture.width - reach; ++x) {
        for (int y = 0; y < picture.height; ++y)
            strengths[y] = measure(x, y).length();

        for (int y = 0; y < picture.height; ++y) {
            if (const auto middle = strengths[y] >= faintest ? middleOfHump(strengths, y) : std::nullopt)
                visit(x, y, *middle);
        }
    }
}

/// The places where the colour changes fastest down each column, where the edge may belong to a line in `range`.
std::vector<EdgePoint> findEdgePoints(const Picture& picture, SlopeRange range) {
    constexpr float faintestStep = 5;
    // A slope is taken this far to each side, so that it follows a rough skyline and not each of its bumps.
    constexpr int reach = 4;

    const auto stepAt = [&](int x, int y) { return picture.at(x, y + 2) - picture.at(x, y - 2); };
    std::vector<EdgePoint> points;
    forEachHump(picture, reach, faintestStep, stepAt, [&](int x, int y, float middle) {
        const Color step = stepAt(x, y);
        const Color sidewaysStep = (picture.at(x - reach, y) - picture.at(x + reach, y)) * (2.f / reach);
        const float slope = sidewaysStep.dot(step) / step.dot(step);
        if (slope > range.lowest - slopeTolerance && slope < range.highest + slopeTolerance)
            points.push_back({x, middle, slope, step});
    });
    return points;
}

/// The middles of thin lines, lighter or darker than both their sides, down each column, where the line may belong to
/// one in `range`. In mist a waterline is often no more: the reflection below it matches what stands above.
std::vector<EdgePoint> findThinLinePoints(const Picture& picture, SlopeRange range, float usualSlope) {
    constexpr float faintestLine = 3;
    constexpr int halfWidth = 3;
    constexpr int reach = 4;

    const auto lineAt = [&](int x, int y) {
        return picture.at(x, y) - (picture.at(x, y - halfWidth) + picture.at(x, y + halfWidth)) * 0.5f;
    };
    std::vector<EdgePoint> points;
    forEachHump(picture, reach, faintestLine, lineAt, [&](int x, int y, float middle) {
        // The slope of its two flanks, each an edge, measured from `usualSlope`, so that a steep line still lies
        // within the few pixels that are compared.
        float along = 0;
        float across = 0;
        for (const int flank : {y - 2, y + 2}) {
            const Color step = picture.at(x, flank + 1) - picture.at(x, flank - 1);
            const Color sidewaysStep = (picture.at(x - reach, flank - reach * usualSlope) -
                                        picture.at(x + reach, flank + reach * usualSlope)) *
                                       (1.f / reach);
            along += sidewaysStep.dot(step);
            across += step.dot(step);
        }
        const float slope = usualSlope + along / across;
        if (slope > range.lowest - slopeTolerance && slope < range.highest + slopeTolerance)
            points.push_back({x, middle, slope, lineAt(x, y)});
    });
    return points;
}

/// How many lines that were voted for are examined.
constexpr std::size_t lineCount = 16;

/// The lines in `range` with the most votes, no two of them alike.
std::vector<VotedLine> voteForLines(const std::vector<EdgePoint>& points, int width, int height, SlopeRange range) {
    constexpr float cellSize = 2;

    // A line is counted by its height in the middle column; one step of slope moves its ends by half a cell.
    const float middle = width / 2.f;
    const float slopeStep = cellSize / width;
    const int steepest = int(std::tan(steepestSought) / slopeStep);
    const int slopeCount = 2 * steepest + 1;
    const int rowCount = int(height / cellSize) + 1;

    std::vector<int> votes(std::size_t(rowCount) * slopeCount);
    for (const EdgePoint& point : points) {
        // Each point votes for the slope steps within the tolerance of its own slope that lie in the pass's range.
        const int first = std::max(int((point.slope - slopeTolerance) / slopeStep), int(range.lowest / slopeStep));
        const int last = std::min(int((point.slope + slopeTolerance) / slopeStep), int(range.highest / slopeStep));
        for (int slope = first; slope <= last; ++slope) {
            const float y = point.y + slope * slopeStep * (middle - point.x);
            if (y >= 0 && y < height)
                ++votes[int(y / cellSize) * slopeCount + slope + steepest];
        }
    }

    // The cells in order of their votes, and of their place where those are equal. A winner silences the cells next
    // to it, which are the same line again.
    std::vector<int> cells;
    for (int cell = 0; cell < std::ssize(votes); ++cell) {
        if (votes[cell] >= int(leastPointCount) / 2)
            cells.push_back(cell);
    }
    std::ranges::stable_sort(cells, std::ranges::greater{}, [&](int cell) { return votes[cell]; });

    std::vector<VotedLine> lines;
    std::vector<std::pair<int, int>> winners;
    for (const int cell : cells) {
        const int row = cell / slopeCount;
        const int column = cell % slopeCount;
        if (std::ranges::any_of(winners, [&](const auto& winner) {
                return std::abs(winner.first - row) <= 1 && std::abs(winner.second - column) <= 6;
            }))
            continue;
        const double slope = (column - steepest) * slopeStep;
        lines.push_back({{(row + 0.5) * cellSize - slope * middle, slope}, votes[cell]});
        winners.emplace_back(row, column);
        if (lines.size() == lineCount)
            break;
    }
    return lines;
}

/// The points that run along the line and, like most of them, change colour in the same sense.
std::vector<EdgePoint> pointsAlong(const Line& line, const std::vector<EdgePoint>& points) {
    std::vector<EdgePoint> along;
    Color usualStep;
    for (const EdgePoint& point : points) {
        if (std::abs(point.y - line.yAt(point.x)) <= distanceTolerance &&
            std::abs(point.slope - line.slope) <= slopeTolerance) {
            along.push_back(point);
            usualStep = usualStep + point.step * (1 / point.step.length());
        }
    }
    std::erase_if(along, [&](const EdgePoint& point) { return point.step.dot(usualStep) <= 0; });
    return along;
}

/// How many columns the line crosses within the picture, but at least most of them: a steep horizon low down leaves the
/// picture at its bottom edge.
double span(const Line& line, const Picture& picture) {
    int inside = 0;
    for (int x = 0; x < picture.width; ++x)
        inside += line.yAt(x) >= 0 && line.yAt(x) < picture.height;
    return std::max(inside, picture.width * 3 / 4);
}

/// Least squares. The points lie in more than one column.
Line fittedLine(const std::vector<EdgePoint>& points) {
    CGPoint mean;
    for (const EdgePoint& point : points)
        mean = mean + CGPoint{double(point.x), point.y} * (1.0 / points.size());

    double covariance = 0;
    double variance = 0;
    for (const EdgePoint& point : points) {
        covariance += (point.x - mean.x) * (point.y - mean.y);
        variance += (point.x - mean.x) * (point.x - mean.x);
    }
    const double slope = covariance / variance;
    return {mean.y - slope * mean.x, slope};
}

/// How much the bands above and below the points differ. A wire or a road marking has the same on both sides.
float contrastAcross(const std::vector<EdgePoint>& points, const Picture& picture) {
    constexpr int bandHeight = 48;

    Color difference;
    for (const EdgePoint& point : points) {
        for (int offset = 1; offset <= bandHeight; ++offset)
            difference = difference + picture.at(point.x, int(point.y) + offset) -
                         picture.at(point.x, int(point.y) + 1 - offset);
    }
    return difference.length() / (bandHeight * points.size());
}

/// 1 for points that lie exactly on the line. A line that merely bridges two bent ones gets little.
float straightness(const Line& line, const std::vector<EdgePoint>& points) {
    double offsets = 0;
    for (const EdgePoint& point : points)
        offsets += std::abs(point.y - line.yAt(point.x));
    return std::max(1 - offsets / (distanceTolerance * points.size()), 0.0);
}

/// The share of the line's columns that have another edge a little above it. The sky above a horizon is plain; a line
/// with more edges close above it runs through the sea or the ground, along its waves or furrows.
double clutterAbove(const Line& line, const std::vector<EdgePoint>& along, const std::vector<EdgePoint>& points,
                    int width) {
    constexpr double nearest = 3;
    constexpr double farthest = 20;

    std::vector<char> onLine(width), cluttered(width);
    for (const EdgePoint& point : along)
        onLine[point.x] = true;
    for (const EdgePoint& point : points) {
        const double height = line.yAt(point.x) - point.y;
        if (height > nearest && height < farthest)
            cluttered[point.x] = true;
    }
    int columns = 0, clutteredColumns = 0;
    for (int x = 0; x < width; ++x) {
        columns += onLine[x];
        clutteredColumns += onLine[x] && cluttered[x];
    }
    return double(clutteredColumns) / columns;
}

/// How much the colour changes from one pixel to the next in the band beside the line, `side` -1 above it and 1 below.
/// Sky, fog and still water are plain; the ground and the sea may not be, but a horizon has at least one plain side.
float textureBeside(const Line& line, const Picture& picture, int side) {
    constexpr int nearest = 4;
    constexpr int farthest = 28;

    double total = 0;
    int count = 0;
    for (int x = 0; x + 1 < picture.width; ++x) {
        for (int offset = nearest; offset <= farthest; ++offset) {
            const int y = int(std::round(line.yAt(x))) + side * offset;
            if (y >= 1 && y < picture.height) {
                total += (picture.at(x, y) - picture.at(x, y - 1)).length() +
                         (picture.at(x + 1, y) - picture.at(x, y)).length();
                ++count;
            }
        }
    }
    return count ? float(total / count) : 0;
}

/// The share of the columns of each eighth of the picture's width that have a point of `along`.
Eighths seenPerEighth(const std::vector<EdgePoint>& along, int width) {
    const int pieces = int(Eighths().size());
    std::vector<char> columns(width);
    for (const EdgePoint& point : along)
        columns[point.x] = true;
    Eighths seen{};
    for (int piece = 0; piece < pieces; ++piece) {
        const int first = piece * width / pieces, last = (piece + 1) * width / pieces;
        if (last > first)
            seen[piece] = float(std::count(columns.begin() + first, columns.begin() + last, true)) / (last - first);
    }
    return seen;
}

/// The edges, or the thin lines, that one pass finds in its copy of the picture.
struct Evidence {
    const Picture* picture;
    /// The slopes that the pass looks for.
    SlopeRange range;
    bool thinLines;
    std::vector<EdgePoint> points;
};

/// The points of `points` near a line that was voted for.
std::vector<EdgePoint> pointsNear(const Line& line, const std::vector<EdgePoint>& points) {
    // Fitting moves a line little, so only the points near it are looked at.
    constexpr double reach = 32;
    std::vector<EdgePoint> near;
    std::ranges::copy_if(points, std::back_inserter(near),
                         [&](const EdgePoint& point) { return std::abs(point.y - line.yAt(point.x)) < reach; });
    return near;
}

/// Fits `line` to the points that run along it, again and again as it moves, and gives those points. None when too few
/// of them are left.
std::optional<std::vector<EdgePoint>> fitToPointsAlong(Line& line, const std::vector<EdgePoint>& points) {
    std::vector<EdgePoint> along;
    for (int round = 0; round < 10; ++round) {
        along = pointsAlong(line, points);
        if (along.size() < leastPointCount)
            return std::nullopt;
        line = fittedLine(along);
    }
    return along;
}

/// Fits a line that was voted for to its points, and rates it. None when it cannot be a horizon, or when its fitted
/// slope has left `range`.
std::optional<Candidate> examine(Line line, const Evidence& evidence) {
    const auto& [picturePointer, range, thinLine, allPoints] = evidence;
    const Picture& picture = *picturePointer;
    const std::vector<EdgePoint> points = pointsNear(line, allPoints);
    const auto fitted = fitToPointsAlong(line, points);
    if (!fitted)
        return std::nullopt;
    const std::vector<EdgePoint>& along = *fitted;

    const double coverage = std::min(double(along.size()) / (thinLine ? span(line, picture) : picture.width), 1.0);
    const float contrast = contrastAcross(along, picture);
    const float straight = straightness(line, along);
    if (coverage < (thinLine ? leastThinLineCoverage : leastCoverage) || contrast < leastContrast ||
        (thinLine && straight < leastThinLineStraightness) || !range.contains(line.slope))
        return std::nullopt;
    const double plainness = 1 - clutterAbove(line, along, points, picture.width) / 2;
    return Candidate{line, float(coverage * plainness) * straight * contrast / (contrast + 300),
                     std::min(textureBeside(line, picture, -1), textureBeside(line, picture, 1)),
                     seenPerEighth(along, picture.width)};
}

/// Where `other` crosses `line`, in columns of the picture; none where the two run within `leastAngle` of each other.
std::optional<double> crossing(const Line& line, const Line& other) {
    constexpr double leastAngle = 2 * degree;
    if (std::abs(std::atan(other.slope) - std::atan(line.slope)) < leastAngle)
        return std::nullopt;
    return (other.intercept - line.intercept) / (line.slope - other.slope);
}

/// Whether `candidate` is seen on one side of `piece` (an eighth of the picture's width), right up to it, and not on
/// its other side.
bool endsAt(const Candidate& candidate, int piece) {
    constexpr float seenWell = 0.4f;
    constexpr float unseen = 0.1f;
    const int pieces = int(candidate.seen.size());

    float before = 0, after = 0;
    for (int index = 0; index < piece; ++index)
        before += candidate.seen[index] / piece;
    for (int index = piece + 1; index < pieces; ++index)
        after += candidate.seen[index] / (pieces - 1 - piece);
    const float nextBefore = candidate.seen[piece - 1], nextAfter = candidate.seen[piece + 1];
    return std::min(before, after) < unseen && std::max(before, after) > seenWell &&
           std::min(nextBefore, nextAfter) < unseen && std::max(nextBefore, nextAfter) > seenWell;
}

/// Whether `candidate` ends where another line crosses it, and that line either ends there too, as two roof lines do at
/// the corner of a building, or goes on to both sides, as the shore below a slope or the horizon beyond the railings
/// that run towards it. A horizon goes on beyond every line that meets it.
bool endsAtAnotherLine(const Candidate& candidate, const std::vector<Candidate>& others, int width) {
    constexpr float seenWell = 0.4f;
    const int pieces = int(candidate.seen.size());

    return std::ranges::any_of(others, [&](const Candidate& other) {
        const auto at = crossing(candidate.line, other.line);
        const int piece = at ? int(std::floor(*at * pieces / width)) : -1;
        if (piece < 1 || piece >= pieces - 1 || !endsAt(candidate, piece))
            return false;
        const bool goesOn = std::min(other.seen[piece - 1], other.seen[piece + 1]) > seenWell;
        return goesOn || endsAt(other, piece);
    });
}

/// Whether `candidate` is the far edge of a pattern in perspective: several other lines lie on one side of it, each
/// turned the same way against it, so that they converge with it beyond the same side of the picture, as the boards of
/// a floor or a deck do. Such lines meet the true horizon there as well, so neither is taken: nothing tells the two
/// apart. Lines that meet a horizon within the picture, as a pier's do, are no such sign.
bool edgeOfAPatternInPerspective(const Candidate& candidate, const std::vector<Candidate>& others, int width) {
    // Fewer may be the sides of a pier or a road that meet the horizon beyond the picture.
    constexpr std::ptrdiff_t leastConverging = 5;
    const double middle = width / 2.0;

    // The heights in the middle column of the lines that converge with it, on each side of it and beyond each side of
    // the picture.
    std::array<std::vector<double>, 4> converging;
    for (const Candidate& other : others) {
        const auto at = crossing(candidate.line, other.line);
        if (!at || (*at >= 0 && *at < width))
            continue;
        const double height = other.line.yAt(middle);
        auto& group = converging[2 * (height > candidate.line.yAt(middle)) + (*at >= width)];
        // The same line may have been found in more than one pass.
        if (std::ranges::none_of(group, [&](double seen) { return std::abs(seen - height) <= 2 * distanceTolerance; }))
            group.push_back(height);
    }
    return std::ranges::any_of(converging, [&](const auto& group) { return std::ssize(group) >= leastConverging; });
}

/// The picture turned about its diagonal: its columns become rows.
Picture transposed(const Picture& picture) {
    Picture turned(picture.height, picture.width);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            turned.at(y, x) = picture.at(x, y);
    }
    return turned;
}

/// The slopes of the horizons that the long straight uprights of the picture (walls, towers, trunks, poles) stand
/// square to, one for each upright. An upright that leans by some angle stands square to a horizon tilted by the same
/// angle.
std::vector<double> horizonsOfUprights(const Picture& reduced) {
    // Shorter edges are as often the sides of boxes, windows and bushes, which need not stand upright.
    constexpr double leastShareOfTheHeight = 0.25;
    constexpr float leastUprightStraightness = 0.8f;

    // Uprights are looked for as the nearly level edges of the picture turned about its diagonal, where an upright
    // that leans clockwise runs up to the right.
    Picture picture = transposed(reduced);
    smooth(picture);
    const SlopeRange range{-std::tan(steepestSought), std::tan(steepestSought)};
    const std::vector<EdgePoint> points = findEdgePoints(picture, range);

    std::vector<Line> uprights;
    for (VotedLine voted : voteForLines(points, picture.width, picture.height, range)) {
        Line& line = voted.line;
        const auto along = fitToPointsAlong(line, pointsNear(line, points));
        // Two lines that were voted for may settle on the same upright, which is counted once.
        const auto same = [&](const Line& upright) {
            return std::abs(upright.yAt(picture.width / 2.0) - line.yAt(picture.width / 2.0)) <= 2 * distanceTolerance;
        };
        // Like a horizon, an upright parts two different regions: a stalk is the same on both its sides.
        if (along && double(along->size()) >= leastShareOfTheHeight * picture.width &&
            straightness(line, *along) >= leastUprightStraightness &&
            contrastAcross(*along, picture) >= leastContrast && std::ranges::none_of(uprights, same))
            uprights.push_back(line);
    }
    std::vector<double> horizons;
    for (const Line& upright : uprights)
        horizons.push_back(-upright.slope);
    return horizons;
}

/// Whether most of the uprights agree on a horizon, and `candidate` is not it. Buildings, trees and poles stand square
/// to the true horizon, while a roof line in perspective, a slope or a cable that runs across them does not.
bool crossesTheUprights(const Candidate& candidate, const std::vector<double>& uprights) {
    constexpr double agreement = 1 * degree;
    constexpr std::ptrdiff_t leastAgreeing = 2;
    constexpr double leastDisagreement = 2 * degree;
    // Uprights that lean further from a line than this are rather grass in the wind or the trunks of a windswept wood,
    // which lean together too.
    constexpr double mostDisagreement = 10 * degree;

    const double tilt = std::atan(candidate.line.slope);
    return std::ranges::any_of(uprights, [&](double upright) {
        const double uprightTilt = std::atan(upright);
        const auto agrees = [&](double other) { return std::abs(std::atan(other) - uprightTilt) <= agreement; };
        const std::ptrdiff_t agreeing = std::ranges::count_if(uprights, agrees);
        const double disagreement = std::abs(tilt - uprightTilt);
        return agreeing >= leastAgreeing && 2 * agreeing > std::ssize(uprights) && disagreement > leastDisagreement &&
               disagreement <= mostDisagreement;
    });
}

/// Whether one of `horizons` runs at another tilt than `best` and is nearly as confident. Then the evidence does not
/// tell which of the two is the horizon, and a wrong turn is worse than none. On photos the runner-up at another tilt
/// stays below two thirds of a true horizon's confidence, while a wrong line often wins by less.
bool hasARival(const Candidate& best, const std::vector<Candidate>& horizons) {
    constexpr double leastDifference = 2 * degree;
    constexpr float nearlyAsConfident = 0.7f;

    const double tilt = std::atan(best.line.slope);
    return std::ranges::any_of(horizons, [&](const Candidate& other) {
        return std::abs(std::atan(other.line.slope) - tilt) > leastDifference &&
               other.confidence >= nearlyAsConfident * best.confidence;
    });
}

/// Whether the plainer side of `candidate` is plain enough for the share of the width over which it is seen. A line
/// seen over less than two thirds of the width is taken only with sky, fog or still water beside it: one with some
/// texture on both its sides is more often an edge of a room, a building or a pattern in perspective, or a near line
/// before the horizon. On photos every horizon that short has a plainer side below 6, while the lines that short with
/// more than 6.5 on their plainer side were never within half a degree of the horizon.
bool backedByAPlainSide(const Candidate& candidate) {
    constexpr float shortOfTheWidth = 2.f / 3;
    constexpr float mostTextureBesideAShortLine = 6.5f;

    float seen = 0;
    for (const float share : candidate.seen)
        seen += share / candidate.seen.size();
    return seen >= shortOfTheWidth || candidate.plainerTexture <= mostTextureBesideAShortLine;
}

/// The most confident of `candidates` that has a plain side, does not end at another line, is no edge of a pattern in
/// perspective and does not cross the uprights. Each is judged also by the lines of `others` that cross it. None when
/// another such line at another tilt is nearly as confident, or when it is short and its plain side is not plain
/// enough: then the evidence does not settle the turn.
std::optional<Candidate> horizonAmong(const std::vector<Candidate>& candidates, const std::vector<Candidate>& others,
                                      const std::vector<double>& uprights, int width) {
    std::vector<Candidate> all = others;
    all.insert(all.end(), candidates.begin(), candidates.end());
    std::vector<Candidate> horizons;
    std::ranges::copy_if(candidates, std::back_inserter(horizons), [&](const Candidate& candidate) {
        return candidate.plainerTexture <= mostTextureOfThePlainerSide && !endsAtAnotherLine(candidate, all, width) &&
               !edgeOfAPatternInPerspective(candidate, all, width) && !crossesTheUprights(candidate, uprights);
    });
    const auto best = std::ranges::max_element(horizons, {}, &Candidate::confidence);
    if (best == horizons.end() || hasARival(*best, horizons) || !backedByAPlainSide(*best))
        return std::nullopt;
    return *best;
}

/// The lines with the most votes in all of `evidence`, fitted and rated. All of them are examined first, because each
/// line is judged also by the others that cross it.
std::vector<Candidate> candidatesIn(const std::vector<Evidence>& evidence) {
    std::vector<std::pair<VotedLine, const Evidence*>> lines;
    for (const Evidence& seen : evidence) {
        for (const VotedLine& line : voteForLines(seen.points, seen.picture->width, seen.picture->height, seen.range))
            lines.emplace_back(line, &seen);
    }
    const auto mostVotes = lines.begin() + std::min(lineCount, lines.size());
    std::partial_sort(lines.begin(), mostVotes, lines.end(),
                      [](const auto& a, const auto& b) { return a.first.votes > b.first.votes; });

    std::vector<Candidate> candidates;
    for (auto line = lines.begin(); line != mostVotes; ++line) {
        if (const auto candidate = examine(line->first.line, *line->second))
            candidates.push_back(*candidate);
    }
    return candidates;
}

/// The slopes of one third of the tilts that are looked for, and the slope of its middle, along which its copy of the
/// picture loses its fine detail.
struct Third {
    SlopeRange range;
    double middle = 0;
};

/// The tilts up to the steepest reported one fall into three thirds of equal width, centred on -2/3, 0 and 2/3 of it:
/// `which` is -1, 0 or 1. The outer thirds go on to the steepest tilt that is sought, beyond the steepest reported one.
Third third(int which) {
    constexpr double width = 2 * steepestTilt / 3;
    const double middle = which * width;
    const double lowest = which < 0 ? -steepestSought : middle - width / 2;
    const double highest = which > 0 ? steepestSought : middle + width / 2;
    return {{std::tan(lowest), std::tan(highest)}, std::tan(middle)};
}

/// Uprights stand square to the horizon, however it is tilted. So each third of the tilts is looked for in a copy whose
/// fine detail is removed along the middle tilt of that third, and the lines with the most votes in all three are
/// examined. The outer thirds reach beyond the steepest tilt that is reported. Edges and thin lines are ranked apart,
/// because a thin line has fewer points.
std::optional<Candidate> findHorizon(const Picture& reduced) {
    struct Pass {
        SlopeRange range;
        double middle;
        Picture picture;
    };
    std::vector<Pass> passes;
    for (const int which : {-1, 0, 1}) {
        const auto [range, middle] = third(which);
        Pass& pass = passes.emplace_back(Pass{range, middle, reduced});
        removeFineDetail(pass.picture, pass.middle);
    }

    const std::vector<double> uprights = horizonsOfUprights(reduced);
    // Thin lines are looked for only where the edges do not settle the turn, which also spares their cost where they
    // do. A thin line is judged also by the edges that cross it.
    std::vector<Candidate> edges;
    for (const bool thinLines : {false, true}) {
        std::vector<Evidence> evidence;
        for (const Pass& pass : passes) {
            evidence.push_back({&pass.picture, pass.range, thinLines,
                                thinLines ? findThinLinePoints(pass.picture, pass.range, float(pass.middle))
                                          : findEdgePoints(pass.picture, pass.range)});
        }
        const std::vector<Candidate> candidates = candidatesIn(evidence);
        if (const auto horizon = horizonAmong(candidates, edges, uprights, reduced.width))
            return horizon;
        edges = candidates;
    }
    return std::nullopt;
}

} // namespace

std::vector<VNHorizonObservation> detectHorizons(const UIImage& image) {
    if (!image.cgImage())
        return {};

    const CGSize size{image.size().width * image.scale(), image.size().height * image.scale()};
    const CGSize reducedSize = reducedSizeFor(size);
    const auto horizon = findHorizon(reducedCopy(image, reducedSize));
    if (!horizon)
        return {};

    // Whole pixels stretch the copy's two sides a little differently.
    const double stretch = (size.height / reducedSize.height) / (size.width / reducedSize.width);
    const double angle = std::atan(horizon->line.slope * stretch);
    if (std::abs(angle) > steepestTilt)
        return {};
    return {{std::abs(angle) < levelTolerance ? 0 : angle, horizon->confidence}};
}

} // namespace fendral
