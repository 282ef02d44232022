// Turns a program assembled as Intel HEX into a K7 tape holding it as one MO5 machine-language file,
// as the MO5 monitor saves one: a header block (name, "BIN", type 2, binary), data blocks of 254
// bytes carrying the segments (0x00, length, address, bytes; then 0xFF, 0x0000 and the execution
// address), an end block. Each block: a leader of 0x01, 0x3C 0x5A, its type, its length (data + 2,
// modulo 256), its data and a checksum that makes the sum of the data and itself a multiple of 256.
// The program runs from its lowest address.
//
//   node scripts/k7-from-hex.js PROGRAM.hex OUT.k7 NAME
"use strict";
const fs = require("fs");

const leaderLength = 15;
const dataPerBlock = 254;

function fail(message) {
  process.stderr.write("k7-from-hex: " + message + "\n");
  process.exit(1);
}

// The bytes of the HEX file, by address, checked record by record.
function readHex(path) {
  const bytes = new Map();
  let base = 0;
  const lines = fs.readFileSync(path, "latin1").split(/\r?\n/);
  lines.forEach((line, index) => {
    if (line.trim() === "") return;
    if (!/^:([0-9A-Fa-f]{2})+$/.test(line)) fail(`${path}:${index + 1}: not an Intel HEX record`);
    const record = Buffer.from(line.slice(1), "hex");
    const sum = record.reduce((a, b) => a + b, 0);
    if (record.length < 5 || record.length !== record[0] + 5 || (sum & 0xff) !== 0)
      fail(`${path}:${index + 1}: a damaged record`);
    const address = (record[1] << 8) | record[2];
    const type = record[3];
    if (type === 0x00) {
      for (let i = 0; i < record[0]; i++) bytes.set(base + address + i, record[4 + i]);
    } else if (type === 0x02 || type === 0x04) {
      base = ((record[4] << 8) | record[5]) << (type === 0x02 ? 4 : 16);
    } else if (type !== 0x01 && type !== 0x03 && type !== 0x05) {
      fail(`${path}:${index + 1}: a record of type ${type}`);
    }
  });
  for (const address of bytes.keys())
    if (address > 0xffff) fail("the program goes beyond 0xFFFF");
  if (bytes.size === 0) fail(`${path} holds no byte`);
  return bytes;
}

// Runs of consecutive addresses: [address, bytes].
function segmentsOf(bytes) {
  const addresses = [...bytes.keys()].sort((a, b) => a - b);
  const segments = [];
  for (const address of addresses) {
    const last = segments[segments.length - 1];
    if (last && last[0] + last[1].length === address && last[1].length < 0xffff) last[1].push(bytes.get(address));
    else segments.push([address, [bytes.get(address)]]);
  }
  return segments;
}

function block(type, data) {
  const sum = data.reduce((a, b) => a + b, 0);
  return [...Array(leaderLength).fill(0x01), 0x3c, 0x5a, type, (data.length + 2) & 0xff, ...data, -sum & 0xff];
}

const [hexPath, k7Path, name] = process.argv.slice(2);
if (!hexPath || !k7Path || !name) fail("usage: node k7-from-hex.js PROGRAM.hex OUT.k7 NAME");
const segments = segmentsOf(readHex(hexPath));
const content = [];
for (const [address, data] of segments)
  content.push(0x00, data.length >> 8, data.length & 0xff, address >> 8, address & 0xff, ...data);
content.push(0xff, 0x00, 0x00, segments[0][0] >> 8, segments[0][0] & 0xff);

const padded = (text, size) => [...text.toUpperCase().padEnd(size, " ").slice(0, size)].map((c) => c.charCodeAt(0));
let tape = block(0x00, [...padded(name, 8), ...padded("BIN", 3), 0x02, 0x00, 0x00]);
for (let at = 0; at < content.length; at += dataPerBlock) tape = tape.concat(block(0x01, content.slice(at, at + dataPerBlock)));
tape = tape.concat(block(0xff, []));
fs.writeFileSync(k7Path, Buffer.from(tape));
