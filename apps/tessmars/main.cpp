// tessmars: the main program; hands the entry procedures of the built chapters to the main menu.
#include "platform/platform.h"
#include "shell/main_program.h"

#if defined(TESSMAR_HAS_FUNCTIONS) && __has_include("chapters/functions/functions_chapter.h")
#include "chapters/functions/functions_chapter.h"
// Builds the table of chapter entry procedures for this build and hands it to the main menu
// program. A chapter takes part only if the build defines its TESSMAR_HAS_ macro and its header
// can be found; its block then includes the header and defines an _ENTRY macro. main tests that
// second macro alone, so it names an entry procedure only where the declaring header was included.
// The platform is started first, then the table is filled, and RunTessmars gets it last.
#define TESSMAR_FUNCTIONS_ENTRY 1
#endif
#if defined(TESSMAR_HAS_LINPROG) && __has_include("chapters/linprog/linprog_chapter.h")
#include "chapters/linprog/linprog_chapter.h"
// Without the __has_include test, a build that asks for a chapter whose header is absent would
// stop at the include.
#define TESSMAR_LINPROG_ENTRY 1
#endif
#if defined(TESSMAR_HAS_TRANSPORT) && __has_include("chapters/transport/transport_chapter.h")
#include "chapters/transport/transport_chapter.h"
#define TESSMAR_TRANSPORT_ENTRY 1
#endif
#if defined(TESSMAR_HAS_SPLINE) && __has_include("chapters/spline/spline_chapter.h")
#include "chapters/spline/spline_chapter.h"
#define TESSMAR_SPLINE_ENTRY 1
#endif
#if defined(TESSMAR_HAS_PUZZLES) && __has_include("chapters/puzzles/puzzles_chapter.h")
#include "chapters/puzzles/puzzles_chapter.h"
#define TESSMAR_PUZZLES_ENTRY 1
#endif
#if defined(TESSMAR_HAS_LINALG) && __has_include("chapters/linalg/linalg_chapter.h")
#include "chapters/linalg/linalg_chapter.h"
#define TESSMAR_LINALG_ENTRY 1
#endif
#if defined(TESSMAR_HAS_RATIONAL) && __has_include("chapters/rational/rational_chapter.h")
#include "chapters/rational/rational_chapter.h"
#define TESSMAR_RATIONAL_ENTRY 1
#endif
#if defined(TESSMAR_HAS_MANYVARS) && __has_include("chapters/manyvars/manyvars_chapter.h")
#include "chapters/manyvars/manyvars_chapter.h"
#define TESSMAR_MANYVARS_ENTRY 1
#endif

int main(int argc, char** argv) {
    InitPlatform(argc, argv);
    // A chapter left out of the build keeps the value that ChapterEntries itself gives its field.
    ChapterEntries chapters;
#ifdef TESSMAR_FUNCTIONS_ENTRY
    chapters.functions = RunFunctionsChapter;
#endif
#ifdef TESSMAR_LINPROG_ENTRY
    chapters.linearProgramming = RunLinearProgrammingChapter;
#endif
#ifdef TESSMAR_TRANSPORT_ENTRY
    chapters.transport = RunTransportChapter;
#endif
#ifdef TESSMAR_SPLINE_ENTRY
    chapters.splineFunctions = RunSplineChapter;
#endif
#ifdef TESSMAR_PUZZLES_ENTRY
    chapters.numberPuzzles = RunNumberPuzzlesChapter;
#endif
#ifdef TESSMAR_LINALG_ENTRY
    chapters.linearAlgebra = RunLinearAlgebraChapter;
#endif
#ifdef TESSMAR_RATIONAL_ENTRY
    chapters.rationalFunctions = RunRationalFunctionsChapter;
#endif
#ifdef TESSMAR_MANYVARS_ENTRY
    chapters.manyVariables = RunManyVariablesChapter;
#endif
    RunTessmars(chapters);
}
