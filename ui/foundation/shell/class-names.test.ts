import { className } from './class-names';

it.each([
  ['HUNTER_S', 'Mestre'],
  ['NOVA_CLASSE', 'NOVA_CLASSE'],
  ['constructor', 'constructor'],
  ['toString', 'toString'],
  ['hasOwnProperty', 'hasOwnProperty'],
  ['', '?'],
  [null, '?'],
])('the class %j reads %j', (code, name) => {
  expect(className(code)).toBe(name);
});
