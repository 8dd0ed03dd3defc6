#include "Classes/Survey/fromWin/CSurveyStoreData.h"

#include <cstdlib>
#include <vector>

// Any bytes as the counter file: loading never faults, and a record that loads is written back
// to a record that loads to the same bytes again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CSurveyStoreData set;
    if (!set.SetDataFromServeyStoreDataStructure(data, size))
        return 0;
    std::vector<unsigned char> record(set.GetServeyStoreDataStructureSize());
    if (set.GetServeyStoreDataStructure(record.data(), record.size()) != 0)
        std::abort();
    CSurveyStoreData again;
    if (!again.SetDataFromServeyStoreDataStructure(record.data(), record.size()))
        std::abort();
    std::vector<unsigned char> second(again.GetServeyStoreDataStructureSize());
    if (again.GetServeyStoreDataStructure(second.data(), second.size()) != 0 || second != record)
        std::abort();
    return 0;
}
