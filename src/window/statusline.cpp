#include "window/statusline.h"

#include <QLabel>
#include <QStatusBar>

namespace lumo {

StatusLine::StatusLine(QStatusBar& bar) : label_(new QLabel(&bar))
{
    label_->setObjectName(QStringLiteral("StatusText"));
    label_->setTextFormat(Qt::PlainText);
    bar.addWidget(label_, 1);
}

void StatusLine::show(const QString& text)
{
    label_->setText(text);
}

QString repeatNotice(const QList<int>& rows)
{
    // A card read again and again is named by its first rows; the newest is the operator's own.
    constexpr qsizetype named = 5;
    QStringList numbers;
    for (qsizetype i = 0; i < rows.size() && i < named; ++i)
        numbers << QString::number(rows[i]);
    if (rows.size() > named) numbers << QStringLiteral("…");
    return (rows.size() == 1 ? QStringLiteral("Bereits in Zeile ") : QStringLiteral("Bereits in Zeilen ")) +
           numbers.join(QStringLiteral(", "));
}

} // namespace lumo
