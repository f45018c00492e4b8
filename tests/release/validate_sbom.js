// Validates the setup's bill of materials with the CycloneDX project's own library: its
// strict JSON validator against the CycloneDX 1.6 schema it ships, then every package URL
// read back with packageurl-js (it must name the component's name and version) and every
// licence expression parsed as SPDX.
//   node validate_sbom.js NODE_MODULES SBOM.json
'use strict';
const fs = require('fs');
const path = require('path');

const [modules, sbomPath] = process.argv.slice(2);
if (!modules || !sbomPath) {
  console.error('usage: validate_sbom.js NODE_MODULES SBOM.json');
  process.exit(2);
}
// Resolved to an absolute path: a relative one would be looked up as a package name.
const need = (name) => require(path.resolve(modules, name));
const CDX = need('@cyclonedx/cyclonedx-library');
const { PackageURL } = need('packageurl-js');
const parseSpdx = need('spdx-expression-parse');

async function main() {
  const text = fs.readFileSync(sbomPath, 'utf8');
  const errors = [];
  const validator = new CDX.Validation.JsonStrictValidator(CDX.Spec.Version.v1dot6);
  const schemaErrors = await validator.validate(text);
  if (schemaErrors !== null) {
    errors.push('not valid CycloneDX 1.6 (strict): ' + JSON.stringify(schemaErrors, null, 2));
  }
  const bom = JSON.parse(text);
  for (const component of bom.components || []) {
    const label = `${component.name} ${component.version || ''}`.trim();
    if (component.purl) {
      try {
        const purl = PackageURL.fromString(component.purl);
        if (purl.type !== 'deb' || purl.namespace !== 'debian' || purl.name !== component.name ||
            purl.version !== component.version || !purl.qualifiers || !purl.qualifiers.arch) {
          errors.push(`${label}: package URL ${component.purl} does not name it as a Debian package with its architecture`);
        }
      } catch (e) {
        errors.push(`${label}: package URL ${component.purl}: ${e.message}`);
      }
    }
    for (const licence of component.licenses || []) {
      try {
        parseSpdx(licence.expression);
      } catch (e) {
        errors.push(`${label}: licence ${JSON.stringify(licence)} is no SPDX expression: ${e.message}`);
      }
    }
  }
  for (const e of errors) console.log('FAIL:', e);
  console.log(`${sbomPath}: CycloneDX ${bom.specVersion}, ${(bom.components || []).length} components: ` +
              (errors.length ? 'FAILED' : 'valid'));
  process.exit(errors.length ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
