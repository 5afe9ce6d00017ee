// A grid of text cells painted by hand: fixed column widths and row heights, a fixed header row,
// horizontal lines only, and a selected cell that is drawn highlighted only when it lies inside the grid.
#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

class TStringGrid : public QWidget {
    Q_OBJECT
public:
    // `rowHeight` is the text area of a row; each row line adds one pixel below it.
    TStringGrid(QWidget* parent, const QVector<int>& colWidths, int rowCount, int rowHeight);

    QString Cells(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    int ColCount() const { return int(colWidths_.size()); }
    int RowCount() const { return rowCount_; }
    int ColWidth(int col) const { return colWidths_.value(col); }
    int RowHeight() const { return rowHeight_; }

    // The selected cell; one outside the columns or rows is never drawn.
    void setSelection(int col, int row);
    int SelectedCol() const { return selCol_; }
    int SelectedRow() const { return selRow_; }

    // The rectangle of a cell's text area in the grid's pixels.
    QRect cellRect(int col, int row) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVector<int> colWidths_;
    int rowCount_;
    int rowHeight_;
    QVector<QString> cells_;
    int selCol_ = 0;
    int selRow_ = 1;
};
