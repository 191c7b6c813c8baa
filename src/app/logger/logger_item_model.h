#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "logger/logger_text.h"
#include "model/link.h"

namespace velk {

struct Project;

// The logger window's grid: the working item table, one row per item in the
// nine columns. After every change the items get their automatic data types
// again and every cell's text is read anew under the model lock (an input
// shows by its @name), so painting never reads the model.
//
// Edit role: a text box's text for Name, Unit, Min, Max and Comment; the
// Rate drop-down's entry (-1 none) and the Decimal drop-down's number.
class LoggerItemModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  LoggerItemModel(const Project& project, std::mutex& model, QObject* parent = nullptr);

  // The items read from the text: the grid starts again.
  void Reset(LoggerList list);
  const LoggerList& list() const { return list_; }
  // Rate times sample size over every item, for the RAM label.
  uint32_t bytes_per_second() const { return bytes_per_second_; }

  // Add: the default item at the end; false when the table is full.
  bool AddItem();
  // Delete: the item of `row` goes, the following ones move up.
  void DeleteItem(int row);
  // The input selection pop-up's result becomes the item's input.
  void SetInput(int row, Link input);
  Link InputOf(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 Q_SIGNALS:
  // After every refresh of the grid.
  void Refreshed();

 private:
  // Types and texts read again, every cell repainted.
  void Refresh();
  LoggerListItem* ItemAt(int row);

  const Project& project_;
  std::mutex& model_;
  LoggerList list_;
  std::vector<std::array<QString, 9>> cells_;
  uint32_t bytes_per_second_ = 0;
};

}  // namespace velk
