// The exact derivatives on the screen and the chapter's report on the screen or the printer.
#pragma once

// Menu item 7; also the first part of the report.
void ShowDerivatives();
// Menu items 18 and 19 (FunctionsMenuChoice tells which); item 19 has bound PrintOut to "PRN".
void ReportFunctionResults();
