#pragma once

#include <string>
#include <vector>

// The same generated documents for every library: one large document of about 10 MB
// and many small ones, mixing objects, arrays, escaped strings and numbers.
struct JSONBenchDocuments
{
    std::string large;
    std::vector<std::string> small;

    static const JSONBenchDocuments& Get();
};
