#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CSurveyStoreData;

// The counter file, read and written whole. A write goes to a temporary file in the same folder
// that is renamed over the old one, so the file is never left partly written.
class ALMInfoFile
{
public:
    // Files larger than this are no counter file (a real one is 188 bytes plus 70 per button).
    static constexpr size_t MAX_FILE_SIZE = 16 * 1024 * 1024;

    ALMInfoFile();
    virtual ~ALMInfoFile() = default;

    const std::string &Path() const { return m_path; }

    // The file exists and is not empty.
    bool Exists() const;
    // Writes a fresh 188-byte record: all zero but the size field.
    bool Create();
    // The whole file; empty when it is missing, empty, too large or cannot be read.
    std::vector<unsigned char> ReadAndAllocData() const;
    bool ReadToData(CSurveyStoreData &data) const;
    bool WriteFromData(const CSurveyStoreData &data);
    // Replaces the file with the bytes; true when all were written.
    bool WriteFromData(const unsigned char *bytes, size_t length);

private:
    std::string m_path;
};
