#pragma once
// Where the equipment log entry in the EQLOG buffer was charged, as its view shows it: two lines
// of code and description, each with its prompt, chosen by the entry's detail type.
#include <string>

namespace crvm2::cash {

struct Distribution {
    std::string first, firstPrompt = "Distribution 1:";
    std::string second, secondPrompt = "Distribution 2:";
};
// Reads the account, job, cost line or category the entry names (their files open).
Distribution distributionOf();
// "(12) Jane Doe" for the entry's employee; blank without one or when it is not on file.
std::string employeeName();

} // namespace crvm2::cash
