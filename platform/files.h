// Files by name in fixed records, text files on the screen, the printer or disk, with an I/O result
// for every operation instead of a stop.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// I/O result codes as the programs test them.
enum IoCode { IoOk = 0, IoNotFound = 2, IoPathNotFound = 3, IoDenied = 5, IoReadError = 100,
              IoWriteError = 101, IoNotOpen = 103, IoDeviceFault = 160 };

// Returns the last I/O result and clears it. The first error stays until it is read;
// the operations in between do nothing.
int IOResult();

// A file of fixed-size records (1, 12 or 128 bytes). Only regular files are opened: a named
// pipe or a device would hang or swallow the data.
struct RecordFile {
    std::string name;
    int recordSize = 1;
    std::FILE* handle = nullptr;
    // After Rewrite of a disk file: the records go to `temporary`, a new file in the folder of
    // `target`, which it replaces at Close only when every write succeeded.
    std::string target;
    std::string temporary;
    bool writeFailed = false;  // a write to the temporary failed or was skipped
    RecordFile() = default;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    ~RecordFile();
};
void Assign(RecordFile& f, const std::string& name);
void Reset(RecordFile& f, int recordSize);    // open an existing file
// Create or replace. The file of that name is not touched until Close: a save that fails part
// way (a full disk) keeps the old file, and Close then fails with 101.
void Rewrite(RecordFile& f, int recordSize);
void ReadRecord(RecordFile& f, void* record);  // a short or missing record fails with 100
void WriteRecord(RecordFile& f, const void* record);
long FileSize(RecordFile& f);  // whole records
bool Eof(RecordFile& f);
// After Rewrite: flushes the new file to the disk and puts it in place of the old one.
void Close(RecordFile& f);
void Erase(RecordFile& f);

// A text file: "" or "CON" is the screen, "PRN" the printer, anything else a disk file.
struct TextFile {
    enum class Kind { Closed, Screen, Printer, Disk } kind = Kind::Closed;
    std::string name;
    std::FILE* handle = nullptr;
    bool reading = false;
    std::string printerBuffer;  // what goes to the spooler at Close
    bool printerReady = false;  // the printer takes output (else the first write fails)
    bool toSpooler = false;     // the report goes to lp at Close
    TextFile() = default;
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    ~TextFile();
};
void Assign(TextFile& f, const std::string& name);
void Rewrite(TextFile& f);
void Reset(TextFile& f);
void Write(TextFile& f, const std::string& text);
void Writeln(TextFile& f, const std::string& text = "");  // text, CR, LF
bool ReadLine(TextFile& f, std::string& line);
void Close(TextFile& f);

// True when the printer takes output (TESSMAR_PRINTER set, or a default spooler printer).
bool PrinterReady();

// Names of the regular files of the current folder, sorted.
std::vector<std::string> ListDirectory();
