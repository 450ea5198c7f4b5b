// Printer check, file-name dialogs, data-point and problem files, and the report file.
#include "shell/file_dialogs.h"

#include "platform/console.h"
#include "platform/keyboard.h"
#include "shell/screen.h"
#include "shell/value_input.h"

// Asks the user for file names and moves bytes between the opened files and memory, with a printed
// report as a third channel. A dialog reads a name into FileName, opens or creates the file and
// leaves the outcome in FileResult, where 0 means it is ready. The whole-file readers and writers
// then work on that open file and close it themselves. Errors are not returned by the I/O calls
// but fetched afterwards with IOResult, so the place of each fetch decides which step an error is
// charged to.
TextFile PrintOut;
RecordFile DataFile;
RecordFile ProblemFile;
std::string FileName;
int FileResult = 0;

// Tests the device by really using it: PrintOut is opened and sent a lone carriage return.
// FileResult keeps the error of this test even though PrintOut is rebound to the screen below, so
// callers can still tell that the printer failed.
void CheckPrinterReady() {
    Rewrite(PrintOut);
    Write(PrintOut, "\r");
    FileResult = IOResult();
    if (FileResult == 0) return;
    ClrScr();
    WriteLine();
    TextColor(4);
    WriteText(" The printer is not ready!");
    TextColor(1);
    WriteLine();
    WriteLine();
    // Character 7 sounds the bell.
    WriteChar(7);
    Close(PrintOut);
    Assign(PrintOut, "");
    Rewrite(PrintOut);
    (void)IOResult();  // the screen never fails; leave no error behind for the report
    PressAnyKey();
    WriteLine();
}

bool BindPrintOut(bool toPrinter) {
    if (toPrinter) {
        Assign(PrintOut, "PRN");
        CheckPrinterReady();
        return FileResult == 0;
    }
    Assign(PrintOut, "");
    Rewrite(PrintOut);
    return false;
}

bool OpenCheckedReport(const std::string& device) {
    Assign(PrintOut, device);
    CheckPrinterReady();
    if (FileResult == 0) return true;
    // CheckPrinterReady has already moved PrintOut to the screen; closing it here drops the report
    // instead of showing it there.
    Close(PrintOut);
    (void)IOResult();
    return false;
}

bool FileExists(const std::string& name) {
    // The name is cut to 79 characters, and a single blank replaces an empty one, so Assign does
    // not get an empty string here.
    std::string n = name.size() > 79 ? name.substr(0, 79) : name;
    if (n.empty()) n.assign(1, ' ');
    RecordFile f;
    Assign(f, n);
    // Existence means that the file can be opened. Nothing is read, so the record size has no
    // influence on the answer.
    Reset(f, 128);
    if (IOResult() != 0) return false;
    Close(f);
    (void)IOResult();
    return true;
}

// After each key the whole name is written again from the start position. On Esc FileName still
// holds what was typed so far, so callers must look at InputAborted before using it.
void ReadFileName() {
    FileName.clear();
    InputAborted = false;
    WriteText(" ");
    const int startX = WhereX();
    const int startY = WhereY();
    for (;;) {
        KeyChar = ReadKeyCode();
        if (KeyChar == KeyEsc) {
            InputAborted = true;
            return;
        }
        if (KeyChar == KeyBackspace) {
            if (!FileName.empty()) FileName.pop_back();
        } else if (KeyChar != KeyEnter) {
            if (FileName.size() < 32) FileName.push_back(static_cast<char>(KeyChar));
        }
        GotoXY(startX, startY);
        WriteText(FileName);
        // The extra blank wipes the character that Backspace has just removed.
        WriteText(" ");
        GotoXY(startX + static_cast<int>(FileName.size()), startY);
        // Enter on an empty name is ignored, so a normal return gives at least one character.
        if (KeyChar == KeyEnter && !FileName.empty()) {
            WriteLine();
            return;
        }
    }
}

namespace {

// A dialog may be run again before the chapter closed the last file: close it first.
void CloseIfOpen(RecordFile& f) {
    if (f.handle != nullptr) {
        Close(f);
        (void)IOResult();
    }
}

void OpenDialog(RecordFile& f, int recordSize) {
    WriteText(" File name?");
    ReadFileName();
    if (InputAborted) {
        FileResult = 1;
        WriteLine();
        return;
    }
    // The earlier file is closed only once a new name has been entered; Esc leaves it open.
    CloseIfOpen(f);
    Assign(f, FileName);
    Reset(f, recordSize);
    FileResult = IOResult();
    if (FileResult == 0) return;
    WriteLine();
    TextColor(4);
    WriteText(" The file ");
    WriteText(FileName);
    WriteText(" is not found!");
    WriteLine();
    WriteText(" Please correct the file name or/and add the directory!");
    WriteLine();
    TextColor(1);
    PressAnyKey();
}

// Repeats until a file is created or Esc is pressed. A refused overwrite and an invalid name both
// lead back to the question for a name.
void CreateDialog(RecordFile& f, int recordSize) {
    for (;;) {
        WriteLine();
        WriteText(" Save as (optionally add the directory)? ");
        WriteLine();
        ReadFileName();
        if (InputAborted) {
            FileResult = 1;
            WriteLine();
            return;
        }
        if (FileExists(FileName)) {
            WriteText(" ");
            WriteText(FileName);
            WriteText(" already exists. Overwrite (y/n)?");
            for (;;) {
                KeyChar = ReadKey();
                // The second byte of an extended key is a scan code, not a letter (Shift+F6 is 89, 'Y').
                if (KeyChar == 0) {
                    ReadKey();
                    continue;
                }
                if (KeyChar == 'y' || KeyChar == 'Y' || KeyChar == 'n' || KeyChar == 'N') break;
            }
            // This continues the outer loop, which asks for another name.
            if (KeyChar == 'n' || KeyChar == 'N') continue;
        }
        CloseIfOpen(f);
        Assign(f, FileName);
        Rewrite(f, recordSize);
        FileResult = IOResult();
        if (FileResult == 0) return;
        WriteLine();
        TextColor(4);
        WriteText(" Invalid file name!");
        WriteLine();
        TextColor(1);
    }
}

}  // namespace

// 12 is the size of a DataRecord; ReadDataRecord and WriteDataRecord pass whole records, so the
// two must agree.
void OpenDataFile() { OpenDialog(DataFile, 12); }

void OpenProblemFile() {
    WriteLine();
    OpenDialog(ProblemFile, 1);
}

void CreateDataFile() { CreateDialog(DataFile, 12); }

void CreateProblemFile() { CreateDialog(ProblemFile, 1); }

void ReadDataRecord(DataRecord& record) { ReadRecord(DataFile, &record); }

void WriteDataRecord(const DataRecord& record) { WriteRecord(DataFile, &record); }

void ReadProblemChar(unsigned char& ch) { ReadRecord(ProblemFile, &ch); }

bool ReadProblemFileBytes(std::string& bytes, size_t maxBytes) {
    bytes.clear();
    bool good = true;
    while (!Eof(ProblemFile)) {
        unsigned char ch = 0;
        ReadProblemChar(ch);
        // The limit is tested after the read: with maxBytes 3 a file of 3 bytes is accepted, while
        // the fourth byte of a longer one makes the result false.
        if (IOResult() != 0 || bytes.size() >= maxBytes) {
            good = false;
            break;
        }
        bytes += static_cast<char>(ch);
    }
    Close(ProblemFile);
    (void)IOResult();
    return good;
}

namespace {

// Closes the file of a save: true when the writes before and the close succeeded (the new file
// then stands under its name).
bool FinishSave(RecordFile& f) {
    // The write error is fetched before Close so that it is told apart from a closing error. Close
    // runs in either case, and the file does not stay open after a failed write.
    const int writeResult = IOResult();
    Close(f);
    const int closeResult = IOResult();
    return writeResult == 0 && closeResult == 0;
}

}  // namespace

bool WriteProblemFileBytes(const std::string& bytes) {
    for (unsigned char ch : bytes) WriteProblemChar(ch);
    return FinishSave(ProblemFile);
}

void WriteProblemChar(unsigned char ch) { WriteRecord(ProblemFile, &ch); }

bool WriteDataFileRecords(const std::vector<DataRecord>& records) {
    for (const DataRecord& r : records) WriteDataRecord(r);
    return FinishSave(DataFile);
}

bool ReadDataFileRecords(std::vector<DataRecord>& records, size_t maxKept, long& count) {
    records.clear();
    count = 0;
    bool good = true;
    while (!Eof(DataFile)) {
        DataRecord r;
        ReadDataRecord(r);
        if (IOResult() != 0) {
            good = false;
            break;
        }
        ++count;
        // Counting goes on when the vector is full: 5 records with maxKept 3 give 3 kept and count
        // 5, from which the caller can see that some were left out.
        if (records.size() < maxKept) records.push_back(r);
    }
    Close(DataFile);
    (void)IOResult();
    return good;
}

void ReportUnwrittenFile() {
    WriteLine();
    TextColor(4);
    WriteText(" The file " + FileName + " could not be written!");
    TextColor(1);
    WriteLine();
    PressAnyKey();
}
