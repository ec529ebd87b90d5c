// The menus' system sounds, named in "QZSOUND.CFG", in their slots.
#pragma once

// Reads "QZSOUND.CFG" from the current folder and loads each named file into
// its key's slot (a key given twice: the second file wins; failures leave the
// slot empty and are not reported), then builds the silence in its slot.
// When the file is missing, writes the template instead and loads nothing.
// Each sound gets its own slot above the chart's, so releasing a chart never
// touches them.
void LoadSystemSounds();
