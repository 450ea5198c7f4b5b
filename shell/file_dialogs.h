// Printer check, file-name dialogs, data-point files of 12-byte records, problem files and the
// report file PrintOut.
#pragma once
#include <string>
#include <vector>
#include "platform/files.h"
#include "platform/numbers.h"

// One data point: X then Y, 6 bytes each, no padding.
struct DataRecord {
    Real48 X;
    Real48 Y;
};
static_assert(sizeof(DataRecord) == 12, "a data record is 12 bytes on disk");

// The report file, bound to the screen ("") or to the printer ("PRN").
extern TextFile PrintOut;
// The file of data points (records of 12 bytes, no header) and the problem file (single bytes),
// opened by the dialogs below; the chapters read or write them and close them.
extern RecordFile DataFile;
extern RecordFile ProblemFile;
extern std::string FileName;  // the name typed last (at most 32 characters)
extern int FileResult;        // I/O result of the last dialog or printer test; 1 = aborted

// PrintOut must be assigned to "PRN"; on failure the report falls back to the screen.
void CheckPrinterReady();
// PrintOut on the printer after the printer check, or on the screen. True when the report really
// goes to the printer (false when asked for the screen, or when the printer is not ready).
bool BindPrintOut(bool toPrinter);
// PrintOut assigned to device ("PRN" or "" for the screen) and checked. When the printer is not
// ready the report is dropped: PrintOut is closed, the I/O result cleared, and false returned.
bool OpenCheckedReport(const std::string& device);
bool FileExists(const std::string& name);
void ReadFileName();
void OpenDataFile();
void OpenProblemFile();
void CreateDataFile();
void CreateProblemFile();

// Record access on DataFile and ProblemFile (I/O result as for any file operation).
void ReadDataRecord(DataRecord& record);
void WriteDataRecord(const DataRecord& record);
void ReadProblemChar(unsigned char& ch);
// Reads the open ProblemFile to its end into bytes, then closes it and clears the I/O result.
// False on a read error or when the file holds more than maxBytes bytes.
bool ReadProblemFileBytes(std::string& bytes, size_t maxBytes = std::string::npos);
// Writes bytes to the open ProblemFile and closes it; true when the writes and the close succeeded.
// Otherwise nothing was saved: the file of that name, if there was one, is as it was.
bool WriteProblemFileBytes(const std::string& bytes);
void WriteProblemChar(unsigned char ch);
// The same for the records of a data-point file on the open DataFile.
bool WriteDataFileRecords(const std::vector<DataRecord>& records);
// Reads the open DataFile to its end into records (the first maxKept of them), then closes it and
// clears the I/O result; count is the number of whole records. False on a read error (a short
// last record): the caller then takes nothing.
bool ReadDataFileRecords(std::vector<DataRecord>& records, size_t maxKept, long& count);
// A save that failed: " The file NAME could not be written!" in red on a line of its own, then
// PressAnyKey.
void ReportUnwrittenFile();
