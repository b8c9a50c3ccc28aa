// The peers on the grids simplify_benchmark writes: each file holds the width and height
// (int32, little-endian), then width x height float32 elevations in metres, row by row.
// Prints one line per peer, grid and error: "peer file error triangles milliseconds", the
// processor time (user and system, every thread of the process) of the best of a few runs:
// on a shared machine the time on the clock says more about the neighbours. martini takes only square grids of 2^k + 1 points.
// usage: node peers.mjs ERRORS FILE...    (ERRORS: comma-separated metres)
import Delatin from 'delatin';
import Martini from '@mapbox/martini';
import {readFileSync} from 'node:fs';

const runs = 2;

function read(path) {
    const bytes = readFileSync(path);
    const width = bytes.readInt32LE(0), height = bytes.readInt32LE(4);
    const data = new Float32Array(width * height);
    for (let k = 0; k < data.length; ++k) data[k] = bytes.readFloatLE(8 + 4 * k);
    return {width, height, data};
}

function best(work) {
    let fastest = Infinity, result = 0;
    for (let k = 0; k < runs; ++k) {
        const start = process.cpuUsage();
        result = work();
        const used = process.cpuUsage(start);
        fastest = Math.min(fastest, (used.user + used.system) / 1000);
    }
    return [result, fastest];
}

const [errorList, ...files] = process.argv.slice(2);
const errors = errorList.split(',').map(Number);
for (const file of files) {
    const grid = read(file);
    const martiniFits = grid.width === grid.height && ((grid.width - 1) & (grid.width - 2)) === 0;
    const martini = martiniFits ? new Martini(grid.width) : null;
    for (const error of errors) {
        const [delatin, delatinTime] = best(() => {
            const tin = new Delatin(grid.data, grid.width, grid.height);
            tin.run(error);
            return tin.triangles.length / 3;
        });
        console.log(`delatin ${file} ${error} ${delatin} ${delatinTime.toFixed(3)}`);
        if (!martini) continue;
        const [rtin, rtinTime] = best(() => martini.createTile(grid.data).getMesh(error).triangles.length / 3);
        console.log(`martini ${file} ${error} ${rtin} ${rtinTime.toFixed(3)}`);
    }
}
