// What the chapter shows of a computed function: the results page (screen or printer), the
// value table and the definite integral.
#pragma once

// The page to the screen (RationalMenuChoice 2) or to the printer (3).
void ShowRationalResults();
// Roots and real factorisation of a numerator without denominator; part of the page.
void ReportRootsAndFactors();
void TabulateRationalValues();
void ShowDefiniteIntegral();
