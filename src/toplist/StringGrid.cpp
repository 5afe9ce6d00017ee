// The hand-painted text grid of the high-score window.
#include "toplist/StringGrid.h"

#include <QPainter>

namespace {

// Text starts this far inside its cell, as the grid always drew it.
constexpr int kTextInset = 2;

} // namespace

// Cells are kept row after row in one vector, all empty at first: cell (col, row) is element row *
// ColCount() + col, so with three columns cell (2, 1) is element 5.
TStringGrid::TStringGrid(QWidget* parent, const QVector<int>& colWidths, int rowCount, int rowHeight)
    : QWidget(parent), colWidths_(colWidths), rowCount_(rowCount), rowHeight_(rowHeight),
      cells_(int(colWidths.size()) * rowCount)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

QString TStringGrid::Cells(int col, int row) const
{
    // Reads outside the grid give an empty string instead of touching the vector; setCell ignores
    // such writes the same way.
    if (col < 0 || col >= ColCount() || row < 0 || row >= rowCount_)
        return QString();
    return cells_[row * ColCount() + col];
}

void TStringGrid::setCell(int col, int row, const QString& text)
{
    if (col < 0 || col >= ColCount() || row < 0 || row >= rowCount_)
        return;
    QString& cell = cells_[row * ColCount() + col];
    // Writing the same text again repaints nothing; a change repaints only that cell's rectangle.
    if (cell != text) {
        cell = text;
        update(cellRect(col, row));
    }
}

void TStringGrid::setSelection(int col, int row)
{
    // Not range-checked: a selection outside the grid is kept as given and matches no cell in
    // paintEvent, so nothing is highlighted.
    selCol_ = col;
    selRow_ = row;
    update();
}

QRect TStringGrid::cellRect(int col, int row) const
{
    int left = 0;
    // The left edge sums the widths of earlier columns, and each earlier row adds its height plus
    // one line pixel: with widths 43, 250, 89 and height 24, cell (2, 2) starts at (293, 50); a
    // column past the end gets width 0 from value().
    for (int c = 0; c < col && c < ColCount(); ++c)
        left += colWidths_[c];
    return QRect(left, row * (rowHeight_ + 1), ColWidth(col), rowHeight_);
}

void TStringGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    // Disabled, the grid still shows its texts in the normal text colour, as a table to read.
    const QPalette colours = palette();
    const QColor text = colours.color(QPalette::Active, QPalette::WindowText);
    const QColor line = colours.color(QPalette::Active, QPalette::Dark);
    int width = 0;
    for (const int w : colWidths_)
        width += w;
    for (int row = 0; row < rowCount_; ++row) {
        for (int col = 0; col < ColCount(); ++col) {
            const QRect cell = cellRect(col, row);
            // Row 0 is the header and is never highlighted, whatever the selection.
            const bool selected = col == selCol_ && row == selRow_ && row > 0;
            if (selected) {
                painter.fillRect(cell, colours.color(QPalette::Active, QPalette::Highlight));
                painter.setPen(colours.color(QPalette::Active, QPalette::HighlightedText));
            } else {
                painter.setPen(text);
            }
            painter.drawText(cell.adjusted(kTextInset, kTextInset, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                             Cells(col, row));
        }
        painter.setPen(line);
        // The line takes the pixel row just below the row's text area, across the summed column
        // widths: with height 24, row 0's line is at y = 24 and row 1's at 49.
        const int y = row * (rowHeight_ + 1) + rowHeight_;
        painter.drawLine(0, y, width - 1, y);
    }
}
