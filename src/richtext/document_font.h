#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace pelmark::richtext {

// The font every document starts with: Courier New, 12 points. On Linux it resolves to a
// metric-compatible face (Liberation Mono), so listings line up as on the register's tape.
inline QFont documentFont()
{
    QFont font(QStringLiteral("Courier New"), 12);
    font.setStyleHint(QFont::Monospace);
    return font;
}

// A fixed-pitch font for what must line up column by column (the receipt tape, the key-entry
// sheet): `family` where the system has it or a face metric-compatible with it, else the face the
// system keeps for fixed-pitch text. Asked for by name and a monospace hint alone, a system with
// serif faces only gave a proportional one, and receipt lines that fit crossed the paper's edge.
inline QFont fixedPitchFont(double points, const QString &family = QStringLiteral("Courier New"))
{
    QFont font(family);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(points);
    if (QFontInfo(font).fixedPitch())
        return font;
    QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    system.setPointSizeF(points);
    if (QFontInfo(system).fixedPitch())
        return system;
    for (const QString &name : QFontDatabase::families()) {
        if (QFontDatabase::isFixedPitch(name)) {
            QFont any(name);
            any.setPointSizeF(points);
            return any;
        }
    }
    return font; // the system has no fixed-pitch face at all
}

} // namespace pelmark::richtext
