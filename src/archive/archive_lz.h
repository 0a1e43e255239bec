#pragma once
// The archives' LZ compression: a 9-byte header (expanded size, packed size including the header,
// escape byte) and then literals and escape-coded matches.
#include <cstdint>

// Expands the stream of source_size bytes into destination (destination_size bytes). With no
// destination it only reads the expanded size from the header. Returns the expanded size, or -1 when
// the stream is malformed: header sizes that disagree with source_size or destination_size, a code
// cut short, a distance before the start, a length past the end, a distance size of 3, or codes
// that end before the output is full.
int64_t ExpandLz(const uint8_t* source, uint64_t source_size, uint8_t* destination, uint64_t destination_size);

// Runs the codes without writing anything: the expanded size when the stream really produces the
// size its header claims, else -1. Lets a caller check a stream before it allocates the output.
int64_t LzProducedSize(const uint8_t* source, uint64_t source_size);

// The most a stream of packed_size bytes (header included) can expand to.
uint64_t MaxLzExpandedSize(uint64_t packed_size);
