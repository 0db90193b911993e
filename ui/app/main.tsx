import '../foundation/styles/main.css';
import { boot } from '../foundation/boot/boot';
import { APPLICATION } from './application';

const root = document.getElementById('root');
if (root) void boot(root, APPLICATION);
