#pragma once
// What the posting-log tests share: a real one-page PDF and the demo company.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "crvdata/files.h"
#include "platform/crvdata/globals/globals.h"
#include "tests/platform/crvdata/generated_demo.h"

namespace postinglog_test {

// A one-page PDF saying `text`.
inline std::string onePagePdf(const std::string& text)
{
    const std::string content = "BT /F1 14 Tf 72 720 Td (" + text + ") Tj ET";
    const std::string objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"};
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> at;
    for (size_t i = 0; i < 5; ++i) {
        at.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 6\n0000000000 65535 f \n";
    for (size_t o : at)
        pdf += fmt::format("{:010} 00000 n \n", o);
    return pdf + "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

using crv::test::demoGenerator;

// A user of the open company with or without the pay and the payroll setup rights.
inline void addUser(const char* id, bool pay, bool payrollSetup = false)
{
    using namespace crvdata;
    ASSERT_EQ(USERFILE.open(), 0);
    USERFILE.clear();
    USR.UserID = id;
    USR.PRAmounts = pay;
    USR.PAYROLLSETUPACCESS = payrollSetup;
    ASSERT_EQ(USERFILE.add(), 0);
    USERFILE.close();
}

// The small demo company made afresh in the test's folder `name` and opened as the program opens it.
inline void openDemoCompany(const std::string& name) { crv::test::openGeneratedDemo(name, "small"); }

} // namespace postinglog_test
