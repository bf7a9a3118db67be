#pragma once

/// Fills the table behind `FastSqrt`; the device layer calls it once.
void BuildSqrtTable();

/// The square root of a number that is not negative, good to 15 bits. Needs `BuildSqrtTable`.
float FastSqrt(float value);
