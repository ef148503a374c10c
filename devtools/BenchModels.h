// The models of the car benches, named so that the bench scenes can list them: the garage
// cars' bodies ("kori_SEDAN", "kori_LIGHT_VAN", ...), four wheel models ("rengas32",
// "rengas36", "rengas40", "rengas45", after their radius in centimetres) and the garage's
// paints ("vehiclePaint0" ...). The names exist from the start; a body's shape is filled in
// from the car's template when a bench first asks for it, since the templates are built on
// first use.
#pragma once

namespace devtools {

// Gives every named body its shape; cheap once done.
void FillBenchBodies();

// Steps an index through a list of `count`, round at both ends, as the benches' keys do.
inline int Wrap(int i, int count) { return count <= 0 ? 0 : ((i % count) + count) % count; }

}  // namespace devtools
