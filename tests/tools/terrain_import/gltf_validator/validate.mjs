// Runs the Khronos glTF Validator over each file named on the command line and prints,
// per file, one line "FILE: E errors, W warnings, I infos, H hints", then one line per
// message "  SEVERITY CODE POINTER: MESSAGE". Exits 1 when any file has an error or a
// warning, 2 when a file cannot be read or validated.
import { readFileSync } from 'node:fs';
import validator from 'gltf-validator';

const severities = ['error', 'warning', 'info', 'hint'];
let status = 0;
for (const path of process.argv.slice(2)) {
  try {
    const report = await validator.validateBytes(new Uint8Array(readFileSync(path)), { maxIssues: 200 });
    const issues = report.issues;
    console.log(`${path}: ${issues.numErrors} errors, ${issues.numWarnings} warnings, ` +
                `${issues.numInfos} infos, ${issues.numHints} hints`);
    for (const m of issues.messages) {
      console.log(`  ${severities[m.severity]} ${m.code} ${m.pointer ?? ''}: ${m.message}`);
    }
    if (issues.numErrors > 0 || issues.numWarnings > 0) status = Math.max(status, 1);
  } catch (error) {
    console.log(`${path}: cannot validate: ${error}`);
    status = 2;
  }
}
process.exit(status);
