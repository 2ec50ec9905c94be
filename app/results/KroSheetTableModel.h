// One sheet of the result book as a table: rows and columns as the
// spreadsheet counts them, cell texts made only when a view asks for them
// (numbers written with the cell's number format), column widths as header
// size hints. It reads the sheet through its public cell accessors only.
#pragma once

#include "results/KroBook.h"
#include "results/KroNumberFormat.h"

#include <QAbstractTableModel>
#include <vector>

class KroSheetTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Role {
        NumberFormatRole = Qt::UserRole + 1, // the cell's format code; empty for the general format
    };

    // The sheet must outlive the model, or be replaced through SetSheet first.
    explicit KroSheetTableModel(const KroSheet* sheet, QObject* parent = nullptr);

    // Shows another sheet, or the same one after it was written again.
    void SetSheet(const KroSheet* sheet);
    const KroSheet* Sheet() const { return sheet_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    // The widest row's column count.
    int columnCount(const QModelIndex& parent = {}) const override;
    // Display: the cell's text, or its number written with its format. Edit:
    // the text, or the number itself. Numbers align right, texts left.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Columns are lettered (A, B, ..., AA) and rows numbered from 1, as in a
    // spreadsheet; a column with a width has it as its size hint.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // How many number texts data() has made since the sheet was set.
    long long FormattedCellCount() const { return formattedCells_; }

private:
    void Measure();

    const KroSheet* sheet_ = nullptr;
    int columnCount_ = 0;
    std::vector<KroNumberFormat> formats_; // one per format of the sheet, in its order
    mutable long long formattedCells_ = 0;
};

// Spreadsheet letters of a column (1 = A, 27 = AA).
QString SheetColumnName(int column);
