#pragma once
// The small demo company, views set up as the report view leaves them for a build, builds run
// headless, and SQL over the same database to recompute the rows independently.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "crvm2/lensgrid/builders/build_view.h"
#include "crvm2/lensgrid/engine/data_slots.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/script.h"
#include "tests/platform/crvdata/open_company.h"

namespace lgbuild {

// Read-only SQL over the company database; each row's columns joined by '|'.
class Sql {
public:
    explicit Sql(const std::string& path);
    ~Sql();
    Sql(const Sql&) = delete;
    Sql& operator=(const Sql&) = delete;
    std::vector<std::string> rows(const std::string& sql) const;

private:
    sqlite3* db_ = nullptr;
};

// Equal row lists; a difference is reported by its first differing row.
inline void expectSameRows(const std::vector<std::string>& built, const std::vector<std::string>& expected)
{
    EXPECT_EQ(built.size(), expected.size());
    for (size_t i = 0; i < std::min(built.size(), expected.size()); ++i)
        if (built[i] != expected[i]) {
            ADD_FAILURE() << "row " << i + 1 << "\n built:    " << built[i] << "\n expected: " << expected[i];
            return;
        }
}

struct Column {
    std::string caption;
    int slot;
    std::string internal = {}; // UQUSERDEF
    std::string formula = {};  // caption form, for "Calculated Field"
    std::string picture = {};
};

// The small demo company (or the medium one), generated once for the test run and opened for
// each test.
class Builders : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The view to build: its type, columns in order and caption-form filter.
    void view(const std::string& type, const std::vector<Column>& columns, const std::string& filter = "");
    // Builds headless; the script answers the progress window and any message.
    crvm2::lensgrid::BuildOutcome build(crv::Script script = {});
    // The built rows as text: per row the record id, then each column's slot value, joined by '|'
    // (numbers with the given places, as SQL's printf('%.Nf') writes them).
    std::vector<std::string> builtRows(int places = 2) const;
    // The natural order is the order of the queue, numbered from 1.
    void expectNaturalOrder() const;

    const Sql& sql() const { return *sql_; }
    static const std::string& folder();
    static const std::string& mediumFolder();
    virtual const std::string& company() const { return folder(); }
    std::string transcript() const;

private:
    std::vector<Column> columns_;
    std::unique_ptr<Sql> sql_;
    std::unique_ptr<crv::HeadlessDisplay> display_;
};

} // namespace lgbuild
