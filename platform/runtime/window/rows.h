#pragma once
// Rows a window holds itself (a FROM text, a small list of its own). Queues and browses
// give a list their rows through the same RowSource.
#include <string>
#include <vector>

#include "platform/runtime/queue/row_source.h"
#include "platform/runtime/values/value.h"

namespace crv {

// Rows held in memory.
class TableRows : public RowSource {
public:
    TableRows() = default;
    explicit TableRows(std::vector<std::string> names) : names_(std::move(names)) {}
    void add(std::vector<Value> row) { rows_.push_back(std::move(row)); }
    void clear() { rows_.clear(); }
    std::vector<Value>& row(size_t r) { return rows_.at(r - 1); }

    size_t rowCount() const override { return rows_.size(); }
    Value cell(size_t row, size_t field) const override;
    void setCell(size_t row, size_t field, const Value& v) override;
    std::string fieldName(size_t field) const override;

private:
    std::vector<std::string> names_;
    std::vector<std::vector<Value>> rows_;
};

} // namespace crv
