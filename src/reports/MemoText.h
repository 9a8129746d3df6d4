#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// A memo's lines, parsed once into literal text and [NAME] references. A "["
// without a closing "]" stays literal text.
class MemoText {
public:
    using Resolver = std::function<QString(const QString& name)>;

    MemoText() = default;
    explicit MemoText(const QStringList& lines);

    const QStringList& lines() const { return m_lines; }

    // The text with every reference replaced, resolved left to right, line by line.
    QString evaluate(const Resolver& resolve) const;

private:
    struct Segment {
        QString text;
        bool reference = false;
    };

    QStringList m_lines;
    QList<QList<Segment>> m_parsed;
};
