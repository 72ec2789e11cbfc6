/*
 * Saves and restores the main window's outer frame as twips in the settings, and computes frames
 * for placing windows on screen areas. restore reads the four keys and turns them into pixels with
 * the screen's logical DPI. It then brings the frame onto a screen with placedOnScreens and
 * applies it. frameMayHaveChanged applies the frame once more when the window manager's frame
 * appears, and store writes the frame back. The restored frame and the text it came from are kept
 * between these calls, so an untouched window writes back exactly what it read. The free functions
 * are plain rectangle arithmetic for placing, cascading and tiling windows.
 */
#include "geometry_settings.h"

#include "settings_names.h"
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace pelmark::workspace {
namespace {

struct GeometryKey {
    const char *name;
    double defaultTwips;
};

// The enumerators are used as indices into kKeys, so their order must match the order of the keys.
enum Edge { Left, Top, Width, Height };
constexpr std::array<GeometryKey, 4> kKeys{{
    {"MainLeft", 1000},
    {"MainTop", 1000},
    {"MainWidth", 6500},
    {"MainHeight", 6500},
}};

// A window not yet on a screen falls back to the primary screen; with no screen at all, the DPI
// helpers below use 96.
QScreen *screenOf(const QWidget &window)
{
    QScreen *screen = window.screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

double dpiX(const QWidget &window)
{
    return screenOf(window) ? screenOf(window)->logicalDotsPerInchX() : 96;
}
double dpiY(const QWidget &window)
{
    return screenOf(window) ? screenOf(window)->logicalDotsPerInchY() : 96;
}

// How far apart two rectangles are: 0 when they touch or overlap.
int distance(const QRect &a, const QRect &b)
{
    const int dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const int dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx + dy;
}

// The area two rectangles share. It is computed in 64 bits because the product of two large sides
// can exceed int.
qint64 overlap(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

QList<QRect> availableAreas()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

} // namespace

void GeometrySettings::restore(QWidget &window)
{
    m_settings.beginGroup(kSettingsGroup);
    QRect frame = window.frameGeometry();
    QStringList values;
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        bool ok = false;
        const QString stored = m_settings.value(QLatin1String(kKeys[i].name)).toString();
        double twips = stored.toDouble(&ok);
        // A value that is missing, unparsable, infinite or beyond ten million twips in either sign
        // takes the key's default, so a damaged setting cannot give an absurd frame.
        if (!ok || !std::isfinite(twips) || std::abs(twips) > 1e7)
            twips = kKeys[i].defaultTwips;
        // The stored text is kept verbatim when it parsed and was used; otherwise the value
        // actually used is kept as text. For example, a stored "1e8" parses but exceeds the limit,
        // so twips becomes 1000 and "1000" is kept.
        values << (ok && twips == stored.toDouble() ? stored : QString::number(twips, 'g', 9));
        const bool horizontal = i == Left || i == Width;
        const int pixels = twipsToPixels(twips, horizontal ? dpiX(window) : dpiY(window));
        switch (i) {
        case Left: frame.moveLeft(pixels); break;
        case Top: frame.moveTop(pixels); break;
        // Width and height stay at least one pixel, so a zero or negative stored size still gives
        // a valid frame.
        case Width: frame.setWidth(std::max(pixels, 1)); break;
        case Height: frame.setHeight(std::max(pixels, 1)); break;
        }
    }
    m_settings.endGroup();

    m_restoredFrame = placedOnScreens(frame, availableAreas());
    // Brought onto a screen, the window stores where it now is; otherwise, untouched, it stores
    // what it was restored from, so that starting and quitting changes nothing.
    m_restoredValues = m_restoredFrame == frame ? values : QStringList();
    applyFrame(window);
}

QRect placedOnScreens(QRect frame, const QList<QRect> &areas)
{
    // With no areas there is nothing to check against, so the frame is returned unchanged.
    if (areas.isEmpty() ||
        std::any_of(areas.begin(), areas.end(), [&](const QRect &a) { return a.contains(frame); }))
        return frame;
    // The area with the largest overlap wins. Areas tie, typically when the frame overlaps
    // neither, and then the nearer one wins.
    const QRect area = *std::min_element(areas.begin(), areas.end(), [&](const QRect &a, const QRect &b) {
        const qint64 overlapA = overlap(frame, a), overlapB = overlap(frame, b);
        return overlapA != overlapB ? overlapA > overlapB : distance(frame, a) < distance(frame, b);
    });
    // The size is bounded first so that std::clamp below always has its lower limit at or below
    // its upper one. For example, a 100 by 100 frame at x = -50 on a 1920 by 1080 area at the
    // origin keeps its size and moves to x = 0.
    frame.setSize(frame.size().boundedTo(area.size()));
    frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() + 1 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() + 1 - frame.height()));
    return frame;
}

QRect placedBeside(const QRect &anchor, QSize size, const QRect &area, const QList<QRect> &taken)
{
    const QRect candidates[] = {
        {QPoint(anchor.right() + 1, anchor.top()), size},
        {QPoint(anchor.left() - size.width(), anchor.top()), size},
        {QPoint(anchor.left(), anchor.bottom() + 1), size},
        {QPoint(anchor.left(), anchor.top() - size.height()), size},
        {QPoint(area.right() + 1 - size.width(), area.top()), size},
        {area.topLeft(), size},
        {QPoint(area.right() + 1 - size.width(), area.bottom() + 1 - size.height()), size},
        {QPoint(area.left(), area.bottom() + 1 - size.height()), size},
    };
    // `from` skips leading entries of taken: 0 checks them all, and 1 ignores the first, the main
    // window.
    const auto firstClearOf = [&](qsizetype from) -> std::optional<QRect> {
        for (const QRect &candidate : candidates) {
            if (area.contains(candidate) &&
                std::none_of(taken.begin() + from, taken.end(),
                             [&](const QRect &t) { return t.intersects(candidate); }))
                return candidate;
        }
        return std::nullopt;
    };
    if (const std::optional<QRect> clear = firstClearOf(0))
        return *clear;
    if (taken.size() > 1) {
        if (const std::optional<QRect> clearOfOthers = firstClearOf(1))
            return *clearOfOthers;
        // No room clear of them all: the place that covers least of the other windows, and none
        // of them wholly, so that each keeps something to click.
        std::optional<QRect> best;
        qint64 bestOverlap = 0;
        for (const QRect &candidate : candidates) {
            // A candidate that would wholly cover one of the other windows is left out. Among the
            // rest, the one with the smallest total overlap is kept, and an earlier candidate wins
            // a tie.
            if (!area.contains(candidate) || std::any_of(taken.begin() + 1, taken.end(), [&](const QRect &t) {
                    return candidate.contains(t);
                }))
                continue;
            qint64 overlap = 0;
            for (auto t = taken.begin() + 1; t != taken.end(); ++t) {
                const QRect common = candidate.intersected(*t);
                overlap += qint64(common.width()) * common.height();
            }
            if (!best || overlap < bestOverlap)
                best = candidate, bestOverlap = overlap;
        }
        if (best)
            return *best;
    }
    // With at most one taken rectangle, or with no candidate left, the place right of the anchor
    // is moved and shrunk into the area.
    return placedOnScreens(candidates[0], {area});
}

QList<QRect> cascadedFrames(const QRect &area, int count, int step, QSize minimum)
{
    QList<QRect> frames;
    const QSize smallest = minimum.boundedTo(area.size());
    // How many steps fit before a window would be smaller than the minimum.
    const int room = std::min(area.width() - smallest.width(), area.height() - smallest.height());
    // Take an 800 by 600 area, a 200 by 100 minimum and a step of 30: room is min(600, 500) = 500,
    // which gives 500 / 30 + 1 = 17 positions, so the eighteenth window starts again at offset 0.
    // A step of zero or less puts every window at the area's top left.
    const int steps = step > 0 ? std::max(room / step, 0) + 1 : 1;
    for (int i = 0; i < count; ++i) {
        const int offset = (i % steps) * step;
        frames << QRect(area.left() + offset, area.top() + offset, area.width() - offset,
                        area.height() - offset);
    }
    return frames;
}

QList<QRect> tiledFrames(const QRect &area, int count, bool vertical)
{
    QList<QRect> frames;
    for (int i = 0; i < count; ++i) {
        if (vertical) {
            // Each edge is computed from the whole area with integer division, so the pieces add
            // up exactly to the area. A width of 1000 split three ways gives 333, 333 and 334. A
            // count of zero gives an empty list.
            const int left = area.width() * i / count;
            frames << QRect(area.left() + left, area.top(), area.width() * (i + 1) / count - left,
                            area.height());
        } else {
            const int top = area.height() * i / count;
            frames << QRect(area.left(), area.top() + top, area.width(),
                            area.height() * (i + 1) / count - top);
        }
    }
    return frames;
}

QRect fittedInArea(QRect frame, const QRect &area, QSize minimum)
{
    // The minimum is applied first and the area's size last, so on a small area the area wins over
    // the minimum.
    frame.setSize(frame.size().expandedTo(minimum).boundedTo(area.size()));
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
    return frame;
}

void GeometrySettings::applyFrame(QWidget &window)
{
    // There is nothing to apply until restore has produced a frame.
    if (m_restoredFrame.isNull())
        return;
    // Qt places the frame but sizes the client area; the frame's own margins make the difference.
    const QSize margins = window.frameGeometry().size() - window.geometry().size();
    // The margins are remembered so that frameMayHaveChanged can tell when the window manager's
    // real frame differs from them.
    m_appliedMargins = margins;
    window.move(m_restoredFrame.topLeft());
    window.resize(m_restoredFrame.size() - margins);
}

void GeometrySettings::frameMayHaveChanged(QWidget &window)
{
    // A maximized or full-screen window is not resized, and a hidden window's frame is not yet the
    // real one.
    if (m_frameSettled || m_restoredFrame.isNull() || !window.isVisible() || window.isMaximized() ||
        window.isFullScreen())
        return;
    const QSize margins = window.frameGeometry().size() - window.geometry().size();
    if (margins == m_appliedMargins)
        return;
    m_frameSettled = true; // once: a later change of frame is the user's or the system's own
    applyFrame(window);
}

void GeometrySettings::store(const QWidget &window)
{
    if (window.isMinimized())
        return;
    const QRect frame = window.frameGeometry();
    // This path is taken only when restore kept all four stored texts. When restore moved the
    // window onto a screen the list is empty, and the frame is converted below instead.
    if (frame == m_restoredFrame && m_restoredValues.size() == int(kKeys.size())) {
        m_settings.beginGroup(kSettingsGroup);
        for (std::size_t i = 0; i < kKeys.size(); ++i)
            m_settings.setValue(QLatin1String(kKeys[i].name), m_restoredValues[int(i)]);
        m_settings.endGroup();
        m_settings.sync();
        return;
    }
    // Horizontal values use the X DPI and vertical values the Y DPI of the window's screen, as in
    // restore. Nine significant digits keep fractional twips.
    const double values[] = {
        pixelsToTwips(frame.left(), dpiX(window)), pixelsToTwips(frame.top(), dpiY(window)),
        pixelsToTwips(frame.width(), dpiX(window)), pixelsToTwips(frame.height(), dpiY(window))};
    m_settings.beginGroup(kSettingsGroup);
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        m_settings.setValue(QLatin1String(kKeys[i].name), QString::number(values[i], 'g', 9));
    m_settings.endGroup();
    // sync writes the values at once, so they are on disk when store returns.
    m_settings.sync();
}

} // namespace pelmark::workspace
